#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    Application::useQtEventDispatcher();
    Application application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
