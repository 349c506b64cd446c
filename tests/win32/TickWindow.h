#pragma once

#include "HighResolutionTimer.h"
#include "MessageLoop.h"

#include <windows.h>

#include <chrono>
#include <vector>

// A message-only window that takes the pacing timer's ticks and logs them, for the timer's and
// the message loop's tests.
class TickWindow {
public:
    struct Tick {
        std::chrono::steady_clock::time_point at;
        LPARAM how;
    };
    static constexpr UINT busyMessage = WM_APP + 1;
    static constexpr UINT_PTR timeoutTimer = 1;

    TickWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TickWindow::windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TickWindowTest";
        RegisterClassW(&windowClass);
        window = CreateWindowW(L"TickWindowTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), this);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        timer.postTo(window, WM_APP);
    }
    ~TickWindow() { DestroyWindow(window); }

    // Runs the program's own message loop until `stopAt` ticks have come, or for `timeout`;
    // false when the time ran out.
    bool runProgramLoop(std::chrono::milliseconds timeout)
    {
        stop = timedOut = false;
        SetTimer(window, timeoutTimer, UINT(timeout.count()), nullptr);
        MessageLoop::runUntil(stop);
        KillTimer(window, timeoutTimer);
        return !timedOut;
    }

    HWND window;
    HighResolutionTimer timer;
    int ticks = 0;
    std::vector<Tick> log;
    int stopAt = 0;    // ends the program's loop at this many ticks; 0: never
    int busyEvery = 0; // after every so many ticks, the window is busy...
    DWORD busyFor = 0; // ...for so many milliseconds...
    std::chrono::milliseconds armAfterBusy{}; // ...and then, once, armed anew at this period
    bool stop = false;
    bool timedOut = false;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TickWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_APP && self->timer.takeTick(wParam)) {
            ++self->ticks;
            self->log.push_back({std::chrono::steady_clock::now(), lParam});
            if (self->stopAt && self->ticks >= self->stopAt)
                self->stop = true;
            if (self->busyEvery && self->ticks % self->busyEvery == 0)
                PostMessageW(window, busyMessage, 0, 0);
        } else if (message == busyMessage) {
            Sleep(self->busyFor);
            if (self->armAfterBusy.count()) {
                self->timer.arm(self->armAfterBusy);
                self->armAfterBusy = {};
            }
        } else if (message == WM_TIMER && wParam == timeoutTimer) {
            self->stop = self->timedOut = true;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};
