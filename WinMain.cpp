#include "Application.h"
#include "Messages.h"
#include "Unit1.h"
#include "Win32Text.h"

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    try {
        Application application(instance);
        TForm1 Form1(instance, application.window());
        application.setMainWindow(Form1.handle());
        Form1.show();
        return application.run();
    } catch (const std::exception& failure) {
        // Only start-up can fail here (no window, no controls): every handler has its own net.
        MessageBoxW(nullptr, wideText(std::string_view(failure.what())).c_str(),
                    wideText(core::applicationTitle).c_str(), MB_ICONERROR | MB_OK);
        return 1;
    }
}
