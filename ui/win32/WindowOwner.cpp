/*
 * Turns the program's short class description into a system window class, registered under the
 * executable's own module handle.
 */
#include "WindowOwner.h"

void registerWindowClass(const WindowClass& windowClass)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(instance, windowClass.name, &registered))
        return;
    registered.lpfnWndProc = windowClass.windowProcedure;
    registered.hInstance = instance;
    registered.hIcon = windowClass.icon;
    registered.hIconSm = windowClass.smallIcon;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system expects a colour index plus one here, so that index zero differs from a null
    // brush.
    if (windowClass.faceBackground)
        registered.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    registered.lpszClassName = windowClass.name;
    RegisterClassExW(&registered);
}
