// A bare Win32 window: one top-level window of the program's size and border holding one control
// of each kind the program's window is made of (a static, a button, an edit and an up-down), and
// nothing of the exercise. The start-up benchmark measures it beside the program under Wine, so
// that what the system costs can be told from what we add. It carries the program's manifest,
// so that it gets the same version of the common controls.

#include <windows.h>

#include <commctrl.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND control(const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle, RECT rect,
             HWND parent)
{
    return CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                           rect.top, rect.right, rect.bottom, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    // The program's border and client size (400 by 297 at 96 dots per inch) and place.
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, 400, 297};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const HWND window = CreateWindowExW(exStyle, L"BareWindow", L"Bare window", style, 355, 250,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                        nullptr, instance, nullptr);
    if (!window)
        return 1;
    // Rectangles as left, top, width, height.
    control(L"STATIC", L"Скорость", SS_NOPREFIX, 0, {22, 11, 48, 13}, window);
    control(L"BUTTON", L"Старт", WS_TABSTOP | BS_PUSHBUTTON, 0, {304, 8, 81, 25}, window);
    control(L"EDIT", L"3", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {80, 8, 25, 21}, window);
    control(UPDOWN_CLASSW, L"", WS_TABSTOP | UDS_ARROWKEYS, 0, {105, 8, 16, 21}, window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
