#include "Application.h"
#include "FailureMessage.h"
#include "Messages.h"
#include "SystemLibrary.h"
#include "Unit1.h"
#include "Win32Text.h"

#include <memory>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    // Before anything else is loaded: no DLL of Windows' own from the program's folder.
    loadLibrariesFromSystemFolderOnly();
    // Marks that the program runs, for its installer and uninstaller to see: in this session,
    // and across the machine for an installation for all users. Windows closes both at exit.
    using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;
    const Handle runningHere(CreateMutexW(nullptr, FALSE, L"Ormiquanta.Running"), &CloseHandle);
    const Handle runningAnywhere(CreateMutexW(nullptr, FALSE, L"Global\\Ormiquanta.Running"),
                                 &CloseHandle);
    // One failure net for start-up too: only start-up can fail here (no window, no controls,
    // no taskbar entry), since every handler has its own. Shown by Windows' own box, which
    // needs nothing of what may have failed.
    int exitCode = 1;
    shell::runHandler(
        [&] {
            // The window first, on its own; the taskbar entry's once it shows. Ending, the
            // taskbar entry's goes first and takes the window's with it, if the window is not
            // gone already.
            TForm1 Form1(instance, nullptr);
            Form1.show();
            Application application(instance);
            application.adoptMainWindow(Form1.handle());
            exitCode = application.run();
        },
        [](const shell::ErrorMessage& failure) {
            MessageBoxW(nullptr, wideText(failure.text).c_str(),
                        wideText(core::applicationTitle).c_str(), MB_ICONERROR | MB_OK);
        });
    return exitCode;
}
