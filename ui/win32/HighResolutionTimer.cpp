#include "HighResolutionTimer.h"

#include "SystemLibrary.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

// Missing from the MinGW-w64 headers Debian ships.
constexpr DWORD createWaitableTimerHighResolution = 0x00000002;

LONGLONG now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

} // namespace

HighResolutionTimer::HighResolutionTimer()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    countsPerSecond_ = frequency.QuadPart;

    timer_ = CreateWaitableTimerExW(nullptr, nullptr, createWaitableTimerHighResolution,
                                    TIMER_ALL_ACCESS);
    highResolution_ = timer_ != nullptr;
    if (!timer_) {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        // An ordinary waitable timer expires on the system's clock interrupt, 15.6 ms apart
        // unless someone asks for finer. winmm is loaded for that here only, not at every start.
        winmm_ = loadSystemLibrary(L"winmm.dll");
        const auto beginPeriod = systemFunction<TimePeriod>(winmm_, "timeBeginPeriod");
        endPeriod_ = systemFunction<TimePeriod>(winmm_, "timeEndPeriod");
        raisedResolution_ = timer_ && beginPeriod && endPeriod_ && beginPeriod(1) == TIMERR_NOERROR;
    }
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

HighResolutionTimer::~HighResolutionTimer()
{
    if (thread_) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        SetEvent(wake_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (raisedResolution_)
        endPeriod_(1);
    if (winmm_)
        FreeLibrary(winmm_);
    if (wake_)
        CloseHandle(wake_);
    if (timer_)
        CloseHandle(timer_);
}

void HighResolutionTimer::postTo(HWND window, UINT message)
{
    const std::lock_guard lock(mutex_);
    window_ = window;
    message_ = message;
}

// Whole seconds and the rest apart: a product of a count and ten million overflows for counters
// faster than about 256 MHz at an hour's wait, as older Windows reported the processor's clock.
LONGLONG HighResolutionTimer::hundredNanoseconds(LONGLONG counts, LONGLONG countsPerSecond)
{
    constexpr LONGLONG perSecond = 10'000'000;
    return counts / countsPerSecond * perSecond +
           counts % countsPerSecond * perSecond / countsPerSecond;
}

LONGLONG HighResolutionTimer::counts(std::chrono::milliseconds period, LONGLONG countsPerSecond)
{
    return period.count() / 1000 * countsPerSecond + period.count() % 1000 * countsPerSecond / 1000;
}

bool HighResolutionTimer::startThread()
{
    if (!thread_)
        thread_ = CreateThread(nullptr, 0, &HighResolutionTimer::threadMain, this, 0, nullptr);
    return thread_ != nullptr;
}

bool HighResolutionTimer::arm(std::chrono::milliseconds period)
{
    if (!timer_ || !wake_ || !startThread())
        return false;
    {
        const std::lock_guard lock(mutex_);
        armed_ = true;
        periodCounts_ = counts(period, countsPerSecond_);
        gridStart_ = now();
        ticksDone_ = 0;
        ++arming_;
    }
    SetEvent(wake_);
    return true;
}

void HighResolutionTimer::disarm()
{
    {
        const std::lock_guard lock(mutex_);
        armed_ = false;
        ++arming_;
    }
    if (wake_)
        SetEvent(wake_);
}

bool HighResolutionTimer::takeTick(WPARAM arming)
{
    const std::lock_guard lock(mutex_);
    // A stale tick leaves the flag to the current arming's tick, which may be queued behind it.
    if (arming != queuedArming_)
        return false;
    tickQueued_ = false;
    return armed_ && arming == arming_;
}

DWORD WINAPI HighResolutionTimer::threadMain(void* self)
{
    static_cast<HighResolutionTimer*>(self)->run();
    return 0;
}

void HighResolutionTimer::run()
{
    for (;;) {
        bool armed = false;
        LONGLONG due = 0;
        WPARAM arming = 0;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            armed = armed_;
            arming = arming_;
            if (armed) {
                // Expiries missed while the machine was busy are skipped, not made up for.
                const LONGLONG elapsed = now() - gridStart_;
                ticksDone_ = std::max(ticksDone_, elapsed / periodCounts_);
                due = gridStart_ + (ticksDone_ + 1) * periodCounts_;
            }
        }
        if (!armed) {
            WaitForSingleObject(wake_, INFINITE);
            continue;
        }
        // Relative due times, in 100 ns units: the only kind a high-resolution timer takes. A
        // wait is an hour at most; the loop then waits again for what is left.
        const LONGLONG left = std::min(due - now(), countsPerSecond_ * 3600);
        if (left > 0) {
            LARGE_INTEGER dueTime;
            dueTime.QuadPart = -hundredNanoseconds(left, countsPerSecond_);
            SetWaitableTimer(timer_, &dueTime, 0, nullptr, nullptr, FALSE);
            const HANDLE handles[] = {wake_, timer_};
            if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0)
                continue; // the arming changed: start over
            // A timer still signalled from an expiry that was not waited for is no tick.
            if (now() < due)
                continue;
        }
        const std::lock_guard lock(mutex_);
        if (!armed_ || arming != arming_)
            continue;
        ++ticksDone_;
        // Marked as queued only once it is: a tick that could not be posted leaves the next
        // one free to go.
        if ((!tickQueued_ || queuedArming_ != arming) &&
            PostMessageW(window_, message_, arming, 0)) {
            tickQueued_ = true;
            queuedArming_ = arming;
        }
    }
}
