#include "Application.h"

#include "WindowOwner.h"

#include "MessageLoop.h"
#include "Messages.h"
#include "Win32Text.h"

#include "resource.h"

#include <commctrl.h>

Application::Application(HINSTANCE instance)
{
    // The window's spinner is one of the common controls.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    // Icons loaded as shared ones, which Windows keeps once however often they are asked for.
    registerWindowClass({className, &Application::windowProc,
                         LoadIconW(instance, MAKEINTRESOURCEW(IDI_ORMIQUANTA)),
                         static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ORMIQUANTA),
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED)),
                         false});

    const std::wstring title = wideText(core::applicationTitle);
    // A caption-less popup of no size: nothing of it shows but its taskbar entry. Its system menu
    // is the entry's menu, which offers Close.
    window_ = CreateWindowExW(0, className, title.c_str(), WS_POPUP | WS_SYSMENU | WS_VISIBLE, 0, 0,
                              0, 0, nullptr, nullptr, instance, this);
}

Application::~Application()
{
    if (window_)
        DestroyWindow(window_);
}

int Application::run()
{
    return MessageLoop::run();
}

LRESULT CALLBACK Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Application* self = windowOwner(window, message, lParam, &Application::window_);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT Application::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            // The window in front: the main window, or the box it waits for.
            const HWND popup = GetLastActivePopup(window_);
            if (popup != window_ && IsWindowVisible(popup) && IsWindowEnabled(popup))
                SetActiveWindow(popup);
            else if (mainWindow_ && IsWindowEnabled(mainWindow_))
                SetActiveWindow(mainWindow_);
        }
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            if (mainWindow_)
                PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_SIZE:
        case SC_MOVE:
            return 0;
        }
        break;
    case WM_CLOSE:
        if (mainWindow_)
            PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: as when the window is closed. There is nothing to save, and Windows
        // may end the process as soon as this returns.
        if (wParam)
            ExitProcess(0);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
