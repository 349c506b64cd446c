#include "Application.h"

#include "WindowOwner.h"

#include "MessageLoop.h"
#include "Messages.h"
#include "Win32Text.h"

#include "resource.h"

#include <stdexcept>

namespace {

// Posted to itself after a restore: the window in front takes the activation.
constexpr UINT activateFrontMessage = WM_APP + 1;

} // namespace

Application::Application(HINSTANCE instance)
{
    // Icons loaded as shared ones, which Windows keeps once however often they are asked for.
    registerWindowClass({className, &Application::windowProc,
                         LoadIconW(instance, MAKEINTRESOURCEW(IDI_ORMIQUANTA)),
                         static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ORMIQUANTA),
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED)),
                         false});

    const std::wstring title = wideText(core::applicationTitle);
    // A caption-less popup of no size: nothing of it shows but its taskbar entry. Its system menu
    // is the entry's menu, which offers Minimize (or Restore) and Close. It shows once it has the
    // main window (adoptMainWindow).
    window_ = CreateWindowExW(0, className, title.c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                              0, 0, 0, 0, nullptr, nullptr, instance, this);
    if (!window_)
        throw std::runtime_error("The program's taskbar entry could not be created");
}

Application::~Application()
{
    if (window_)
        DestroyWindow(window_);
}

void Application::adoptMainWindow(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    // A top-level window's owner is kept where a child's parent is. Windows' documentation has
    // the owner given at creation; setting it here, as frameworks set an owner afterwards, spares
    // a second top-level window before the first shows.
    SetWindowLongPtrW(mainWindow, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window_.get()));
    // Without taking the activation from the main window.
    ShowWindow(window_, SW_SHOWNA);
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

void Application::activateFrontWindow()
{
    // The main window, or the box it waits for: the last active one, or else (after the program
    // was minimised nothing is) a shown and enabled window this one owns, a box before the main
    // window, which is disabled while a box is open anyway.
    HWND popup = GetLastActivePopup(window_);
    if (popup == window_ || !IsWindowVisible(popup) || !IsWindowEnabled(popup)) {
        struct Search {
            HWND owner;
            HWND mainWindow;
            HWND found;
        } search{window_, mainWindow_, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM lParam) {
                auto* search = reinterpret_cast<Search*>(lParam);
                if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) ||
                    !IsWindowEnabled(window))
                    return TRUE;
                search->found = window;
                return window == search->mainWindow ? TRUE : FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        popup = search.found;
    }
    if (popup && popup != window_)
        SetActiveWindow(popup);
}

LRESULT Application::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            activateFrontWindow();
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            if (mainWindow_)
                PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
            return 0;
        case SC_MAXIMIZE:
        case SC_SIZE:
        case SC_MOVE:
            return 0;
        case SC_RESTORE: {
            // Windows' own handling (as for SC_MINIMIZE, a click on the active taskbar entry or
            // Minimize in its menu) minimises or restores this window, and with it hides or
            // shows again every window it owns, the main window and an open box. Restored, it is
            // activated before they show: once they do, the one in front takes the activation
            // (posted, since they may be shown by messages of their own).
            const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
            PostMessageW(window_, activateFrontMessage, 0, 0);
            return result;
        }
        }
        break;
    case activateFrontMessage:
        activateFrontWindow();
        return 0;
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
