/*
 * Subclasses an up-down control so that its own painting runs first and a focus rectangle is then
 * added on top; focus and UI-state changes only invalidate the control, leaving the drawing to
 * WM_PAINT.
 */
#include "SpinnerFocusCue.h"

#include <commctrl.h>

namespace SpinnerFocusCue {

namespace {

constexpr UINT_PTR subclassId = 1;

LRESULT CALLBACK spinnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR)
{
    switch (message) {
    case WM_PAINT: {
        // The control paints first, since its arrows would otherwise cover the rectangle.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        const bool hidden = SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
        if (GetFocus() == window && !hidden) {
            HDC dc = GetDC(window);
            RECT rect;
            GetClientRect(window, &rect);
            InflateRect(&rect, -1, -1);
            DrawFocusRect(dc, &rect);
            ReleaseDC(window, dc);
        }
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        // Repaints everything with erasing: DrawFocusRect works by XOR, so drawing it again over
        // itself would remove it.
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, &spinnerProc, subclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void attach(HWND upDown)
{
    SetWindowSubclass(upDown, &spinnerProc, subclassId, 0);
}

} // namespace SpinnerFocusCue
