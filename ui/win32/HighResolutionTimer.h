#pragma once

#include "PacingTimer.h"

#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <mutex>

// The system timer under the pacing timer: a waitable timer of high resolution (Windows 10 1803
// and later; elsewhere an ordinary one with the system's timer resolution raised to 1 ms),
// waited on by a thread of its own. Each expiry is posted to a window as a message, so ticks are
// queued like any other input and run in whatever message loop is running, a modal box's
// included. Expiries keep to the grid laid at arming time, so the pace never drifts; a tick
// still waiting in the queue is not posted again, so a busy window is never flooded.
class HighResolutionTimer final : public core::TimerScheduler {
public:
    HighResolutionTimer();
    ~HighResolutionTimer() override;

    HighResolutionTimer(const HighResolutionTimer&) = delete;
    HighResolutionTimer& operator=(const HighResolutionTimer&) = delete;

    // Where ticks go: `message` posted to `window`, with the arming's number as wParam.
    void postTo(HWND window, UINT message);

    bool arm(std::chrono::milliseconds period) override;
    void disarm() override;

    // Call for each posted tick: true when it belongs to the current arming. Ticks posted before
    // a disarm or a new arming are stale and must be dropped.
    bool takeTick(WPARAM arming);

    // Whether the timer is of the high-resolution kind.
    bool isHighResolution() const { return highResolution_; }

    // `counts` of a performance counter that runs at `countsPerSecond`, in the 100 ns units of
    // a waitable timer's due time (rounded down); and `period` in such counts. Exact for any
    // count up to a year, whatever the counter's frequency.
    static LONGLONG hundredNanoseconds(LONGLONG counts, LONGLONG countsPerSecond);
    static LONGLONG counts(std::chrono::milliseconds period, LONGLONG countsPerSecond);

private:
    static DWORD WINAPI threadMain(void* self);
    void run();
    bool startThread();

    HANDLE timer_ = nullptr;
    HANDLE wake_ = nullptr; // set when the arming changes or the thread must end
    HANDLE thread_ = nullptr;
    bool highResolution_ = false;
    bool raisedResolution_ = false;
    using TimePeriod = MMRESULT(WINAPI*)(UINT);
    HMODULE winmm_ = nullptr;
    TimePeriod endPeriod_ = nullptr;

    HWND window_ = nullptr;
    UINT message_ = 0;

    std::mutex mutex_; // guards the arming below
    bool armed_ = false;
    bool stopping_ = false;
    LONGLONG periodCounts_ = 0; // in performance-counter counts
    LONGLONG gridStart_ = 0;
    LONGLONG ticksDone_ = 0;
    WPARAM arming_ = 0;

    bool tickQueued_ = false; // a tick is in the window's queue...
    WPARAM queuedArming_ = 0; // ...of this arming
    LONGLONG countsPerSecond_ = 0;
};
