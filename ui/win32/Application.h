#pragma once

#include "OwnedWindow.h"

#include <windows.h>

// The program's application object. Its window, titled with the application's title, is the
// one the taskbar shows: visible but of no size, unowned, and the owner of every other window
// of the program, which so get no taskbar entry of their own. Whatever activates it (a click
// on the taskbar entry, Alt+Tab) passes the activation on to the program's window in front.
// It also answers the end of the Windows session.
class Application {
public:
    static constexpr const wchar_t* className = L"TApplication";

    explicit Application(HINSTANCE instance);
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    HWND window() const { return window_; }
    // The window that closing the taskbar entry closes.
    void setMainWindow(HWND mainWindow) { mainWindow_ = mainWindow; }

    // Shows the taskbar entry, once the main window shows.
    void showTaskbarEntry();

    // Runs the message loop until the main window is closed; returns the exit code.
    int run();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void activateFrontWindow();

    OwnedWindow window_;
    HWND mainWindow_ = nullptr;
};
