#pragma once

#include <windows.h>

// A window that belongs to a C++ object, destroyed with it. The window procedure reaches the
// object through the window's user data (windowOwner), so a window left behind by an object
// that is gone, a constructor that failed after creating it included, would run its handlers
// on freed memory: here the user data is cleared first and the window destroyed.
class OwnedWindow {
public:
    OwnedWindow() = default;
    ~OwnedWindow() { reset(); }

    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    // Takes `window` on, as WM_NCCREATE hands it over.
    OwnedWindow& operator=(HWND window)
    {
        if (window != window_) {
            reset();
            window_ = window;
        }
        return *this;
    }

    operator HWND() const { return window_; }
    HWND get() const { return window_; }

    // The window is gone (WM_NCDESTROY): forgets it without destroying it again.
    HWND release()
    {
        const HWND window = window_;
        window_ = nullptr;
        return window;
    }

    // Destroys the window without its object hearing of it.
    void reset()
    {
        if (const HWND window = release()) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
    }

private:
    HWND window_ = nullptr;
};
