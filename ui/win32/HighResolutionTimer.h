#pragma once

#include "MessageLoop.h"
#include "PacingTimer.h"

#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <mutex>

// The system timer under the pacing timer: a waitable timer of high resolution (Windows 10 1803
// and later; elsewhere an ordinary one with the system's timer resolution raised to 1 ms).
// Ticks reach the window two ways, and each due point once. The program's own message loops
// wait on a timer of their own for the next due point and send the tick straight to the window
// when it wakes them: one wake-up, no queue. Any other loop (a menu's, a window being moved)
// gets it from a thread that waits for the same due points and posts each one the loops are not
// waiting for, so ticks run in whatever loop is running. Due points keep to the grid laid at
// arming time, so the pace never drifts; while a tick waits in the queue no other is queued, so
// a busy window is never flooded.
//
// Made, armed and destroyed on the window's thread, whose loops it belongs to; never destroyed
// from within its own tick.
class HighResolutionTimer final : public core::TimerScheduler, private MessageLoop::Waitable {
public:
    HighResolutionTimer();
    ~HighResolutionTimer() override;

    HighResolutionTimer(const HighResolutionTimer&) = delete;
    HighResolutionTimer& operator=(const HighResolutionTimer&) = delete;

    // Where ticks go: `message` to `window`, with the arming's number as wParam and how it came
    // as lParam (sentTick or postedTick; a tick is a tick either way).
    void postTo(HWND window, UINT message);
    static constexpr LPARAM postedTick = 0;
    static constexpr LPARAM sentTick = 1;

    bool arm(std::chrono::milliseconds period) override;
    void disarm() override;

    // Call for each tick that comes to the window, posted or sent: true when it belongs to the
    // current arming. Ticks posted before a disarm or a new arming are stale and must be dropped.
    bool takeTick(WPARAM arming);

    // Whether the timer is of the high-resolution kind.
    bool isHighResolution() const { return highResolution_; }

    // `counts` of a performance counter that runs at `countsPerSecond`, in the 100 ns units of
    // a waitable timer's due time (rounded down); and `period` in such counts. Exact for any
    // count up to a year, whatever the counter's frequency.
    static LONGLONG hundredNanoseconds(LONGLONG counts, LONGLONG countsPerSecond);
    static LONGLONG counts(std::chrono::milliseconds period, LONGLONG countsPerSecond);

private:
    HANDLE beginWait() override;
    bool endWait(bool signalled) override;
    void handle() override;

    void notTaken(unsigned queuing); // takes the lock
    static DWORD WINAPI threadMain(void* self);
    void run();
    bool startThread();

    // With the lock held.
    LONGLONG dueOf(LONGLONG tick) const { return gridStart_ + tick * periodCounts_; }
    bool claimDueTick(LONGLONG at);
    // A tick of `arming` is about to go to the window, unless one is queued already; `queuing`
    // names it for notTaken(), which frees the next one should it never arrive.
    bool markQueued(WPARAM arming, unsigned& queuing);

    HANDLE timer_ = nullptr;     // the thread's
    HANDLE loopTimer_ = nullptr; // the loops', reset by hand: it tells whether it has fired
    LONGLONG loopTimerDue_ = -1; // the due point it is set for
    HANDLE wake_ = nullptr;      // set when the arming changes or the thread must end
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
    LONGLONG ticksDone_ = 0; // due points claimed or let go
    WPARAM arming_ = 0;
    bool loopWaiting_ = false; // a loop of the program waits for the next due point

    bool tickQueued_ = false;  // a tick is in the window's queue...
    WPARAM queuedArming_ = 0;  // ...of this arming
    unsigned queuings_ = 0;    // ticks queued or sent so far
    WPARAM sendingArming_ = 0; // the tick a loop has claimed, to send in handle()
    unsigned sendingQueuing_ = 0;
    LONGLONG countsPerSecond_ = 0;
};
