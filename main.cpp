/*
 * Runs the command-line checks, any of which can end the program with its own exit code, before
 * showing the form.
 */
#include "Application.h"
#include "CommandLine.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    Application::describe();
    if (const auto exitCode = CommandLine::answerInformationOptions(argc, argv))
        return *exitCode;
    if (const auto exitCode = CommandLine::checkDisplay(argc, argv))
        return *exitCode;
    Application::useQtEventDispatcher();
    Application application(argc, argv);
    // QCoreApplication::arguments() needs the application object, so this check follows it.
    if (const auto exitCode = CommandLine::rejectOtherArguments(QCoreApplication::arguments()))
        return *exitCode;
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
