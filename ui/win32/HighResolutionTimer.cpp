#include "HighResolutionTimer.h"

#include "SystemLibrary.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

// Missing from the MinGW-w64 headers Debian ships.
constexpr DWORD createWaitableTimerHighResolution = 0x00000002;
constexpr DWORD createWaitableTimerManualReset = 0x00000001;

// How long after a due point the timer's thread wakes while a loop of the program waits for it.
constexpr LONGLONG backupDelayMilliseconds = 2;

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
    if (highResolution_) {
        loopTimer_ = CreateWaitableTimerExW(
            nullptr, nullptr, createWaitableTimerHighResolution | createWaitableTimerManualReset,
            TIMER_ALL_ACCESS);
    } else {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        loopTimer_ = CreateWaitableTimerExW(nullptr, nullptr, createWaitableTimerManualReset,
                                            TIMER_ALL_ACCESS);
        // An ordinary waitable timer expires on the system's clock interrupt, 15.6 ms apart
        // unless someone asks for finer. winmm is loaded for that here only, not at every start.
        winmm_ = loadSystemLibrary(L"winmm.dll");
        const auto beginPeriod = systemFunction<TimePeriod>(winmm_, "timeBeginPeriod");
        endPeriod_ = systemFunction<TimePeriod>(winmm_, "timeEndPeriod");
        raisedResolution_ = timer_ && beginPeriod && endPeriod_ && beginPeriod(1) == TIMERR_NOERROR;
    }
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    MessageLoop::addWaitable(*this);
}

HighResolutionTimer::~HighResolutionTimer()
{
    MessageLoop::removeWaitable(*this);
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
    if (loopTimer_)
        CloseHandle(loopTimer_);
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
        // A loop waiting now waits for the old grid: the thread leaves it nothing.
        loopWaiting_ = false;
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
        loopWaiting_ = false;
    }
    if (wake_)
        SetEvent(wake_);
}

// A due point is taken by whoever comes to it first, the loop or the thread; taking it lets
// every due point up to `at` go, so a late tick is never made up for by a burst.
bool HighResolutionTimer::claimDueTick(LONGLONG at)
{
    if (!armed_ || at < dueOf(ticksDone_ + 1))
        return false;
    ticksDone_ = (at - gridStart_) / periodCounts_;
    return true;
}

HANDLE HighResolutionTimer::beginWait()
{
    const std::lock_guard lock(mutex_);
    if (!armed_ || !loopTimer_ || !window_)
        return nullptr;
    // Set again only when the due point moved (or the timer fired short of it): a loop turns
    // for every batch of input, and each setting is a call into the system.
    const LONGLONG due = dueOf(ticksDone_ + 1);
    if (due != loopTimerDue_) {
        const LONGLONG left = std::min(due - now(), countsPerSecond_ * 3600);
        LARGE_INTEGER dueTime;
        dueTime.QuadPart = -std::max<LONGLONG>(hundredNanoseconds(left, countsPerSecond_), 1);
        if (!SetWaitableTimer(loopTimer_, &dueTime, 0, nullptr, nullptr, FALSE))
            return nullptr;
        loopTimerDue_ = due;
    }
    loopWaiting_ = true;
    return loopTimer_;
}

bool HighResolutionTimer::endWait(bool signalled)
{
    const std::lock_guard lock(mutex_);
    loopWaiting_ = false;
    if (!claimDueTick(now())) {
        // Fired short of the due point (an hour's wait, or a coarse clock), it would end every
        // wait at once: it is set again for the rest.
        if (signalled)
            loopTimerDue_ = -1;
        return false;
    }
    if (!markQueued(arming_, sendingQueuing_))
        return false; // the queued tick stands for this one
    sendingArming_ = arming_;
    return true;
}

bool HighResolutionTimer::markQueued(WPARAM arming, unsigned& queuing)
{
    if (tickQueued_ && queuedArming_ == arming)
        return false;
    tickQueued_ = true;
    queuedArming_ = arming;
    queuing = ++queuings_;
    return true;
}

void HighResolutionTimer::notTaken(unsigned queuing)
{
    const std::lock_guard lock(mutex_);
    if (queuings_ == queuing)
        tickQueued_ = false;
}

void HighResolutionTimer::handle()
{
    HWND window = nullptr;
    UINT message = 0;
    WPARAM arming = 0;
    unsigned queuing = 0;
    {
        const std::lock_guard lock(mutex_);
        window = window_;
        message = message_;
        arming = sendingArming_;
        queuing = sendingQueuing_;
    }
    // On the window's own thread a sent message is a call: the tick runs now, as a posted one
    // would when taken from the queue.
    SendMessageW(window, message, arming, sentTick);
    // Not taken (the window is gone, or ignored it): the next tick must still be free to go.
    notTaken(queuing);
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
    // The last due point left to a loop that was waiting for it, and of which arming.
    LONGLONG leftToLoop = 0;
    WPARAM leftToLoopArming = 0;
    for (;;) {
        bool armed = false;
        LONGLONG due = 0;
        LONGLONG wakeAt = 0;
        WPARAM arming = 0;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            armed = armed_;
            arming = arming_;
            if (armed) {
                LONGLONG next = ticksDone_ + 1;
                if (leftToLoopArming == arming)
                    next = std::max(next, leftToLoop + 1);
                due = wakeAt = dueOf(next);
                // While a loop of the program waits for the due point, this thread is only
                // needed should the loop be kept busy over it: waking a little later leaves
                // the processor to the loop's thread at the moment it counts.
                if (loopWaiting_)
                    wakeAt += countsPerSecond_ / 1000 * backupDelayMilliseconds;
            }
        }
        if (!armed) {
            WaitForSingleObject(wake_, INFINITE);
            continue;
        }
        // Relative due times, in 100 ns units: the only kind a high-resolution timer takes. A
        // wait is an hour at most; the loop then waits again for what is left.
        const LONGLONG left = std::min(wakeAt - now(), countsPerSecond_ * 3600);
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
        const LONGLONG at = now();
        HWND window = nullptr;
        UINT message = 0;
        unsigned queuing = 0;
        {
            const std::lock_guard lock(mutex_);
            if (!armed_ || arming != arming_)
                continue;
            if (loopWaiting_) {
                // A loop of the program waits for this due point on its own timer: it takes
                // the tick as it wakes.
                leftToLoop = (at - gridStart_) / periodCounts_;
                leftToLoopArming = arming;
                continue;
            }
            if (!claimDueTick(at))
                continue; // a loop has taken it
            if (!markQueued(arming, queuing))
                continue; // the queued tick stands for this one
            window = window_;
            message = message_;
        }
        // Posted with the lock let go: the window's thread, woken by the post, takes the lock
        // at once, and waiting for this thread to let go would cost it a wake-up of its own.
        if (!PostMessageW(window, message, arming, postedTick))
            notTaken(queuing); // not queued: the next tick must still be free to go
    }
}
