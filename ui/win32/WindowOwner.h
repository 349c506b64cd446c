#pragma once

#include "OwnedWindow.h"

#include <windows.h>

// Each window class of the program belongs to a C++ class, whose object is passed as the
// window's creation parameter. Its window procedure finds the object here: the first message,
// WM_NCCREATE, stores it in the window's user data and gives it its window; the last,
// WM_NCDESTROY, takes both back, so nothing reaches the object through the window again.
template <typename Owner>
Owner* windowOwner(HWND window, UINT message, LPARAM lParam, OwnedWindow Owner::*handle)
{
    if (message == WM_NCCREATE) {
        auto* owner =
            static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!owner)
            return nullptr;
        owner->*handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        return owner;
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner && message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        (owner->*handle).release();
        return nullptr;
    }
    return owner;
}

// A window class of the program, as its owning C++ class registers it.
struct WindowClass {
    const wchar_t* name;
    WNDPROC windowProcedure;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    // The window's face colour behind it, or nothing drawn (a window of no size).
    bool faceBackground = true;
};

// Registers `windowClass` for this module, with the arrow cursor, unless it is registered
// already: every object of the owning class registers it, the first one does.
void registerWindowClass(const WindowClass& windowClass);
