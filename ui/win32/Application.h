#pragma once

#include "OwnedWindow.h"

#include <windows.h>

// The program's application object. Its window, titled with the application's title, is the
// one the taskbar shows: visible (once it has the main window) but of no size, unowned, and the
// owner of every other window of the program, which so get no taskbar entry of their own. Whatever
// activates it (a click on the taskbar entry, Alt+Tab) passes the activation on to the program's
// window in front. It also answers the end of the Windows session.
class Application {
public:
    static constexpr const wchar_t* className = L"TApplication";

    explicit Application(HINSTANCE instance);
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    HWND window() const { return window_; }
    // Takes `mainWindow` on as the window that closing the taskbar entry closes and as one of
    // its own, and shows the entry. The main window can so be made and shown before this
    // object: under Wine each top-level window is one of the X server's too, made, mapped and
    // given an input method's window, and the user waits for the main window alone.
    void adoptMainWindow(HWND mainWindow);

    // Runs the message loop until the main window is closed; returns the exit code.
    int run();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void activateFrontWindow();

    OwnedWindow window_;
    HWND mainWindow_ = nullptr;
};
