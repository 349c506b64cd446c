#include "MessageLoop.h"
#include "HighResolutionTimer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A waitable whose handle has gone bad: every wait of the loop fails at once.
class BadHandle final : public MessageLoop::Waitable {
public:
    BadHandle() { MessageLoop::addWaitable(*this); }
    ~BadHandle() { MessageLoop::removeWaitable(*this); }
    BadHandle(const BadHandle&) = delete;
    BadHandle& operator=(const BadHandle&) = delete;

    HANDLE beginWait() override { return reinterpret_cast<HANDLE>(0x7ffc); }
    bool endWait(bool /*signalled*/) override { return false; }
    void handle() override {}
};

// Counts the pacing timer's ticks, and ends the program's loop when the time is up.
class TickCounter {
public:
    static constexpr UINT tickMessage = WM_APP;
    static constexpr UINT_PTR timeoutTimer = 1;

    TickCounter()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TickCounter::windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MessageLoopTickCounter";
        RegisterClassW(&windowClass);
        window_ = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        timer.postTo(window_, tickMessage);
    }
    ~TickCounter() { DestroyWindow(window_); }
    TickCounter(const TickCounter&) = delete;
    TickCounter& operator=(const TickCounter&) = delete;

    // The program's own loop, for `duration`.
    void runProgramLoop(std::chrono::milliseconds duration)
    {
        done_ = false;
        SetTimer(window_, timeoutTimer, UINT(duration.count()), nullptr);
        MessageLoop::runUntil(done_);
        KillTimer(window_, timeoutTimer);
    }

    HighResolutionTimer timer;
    int ticks = 0;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TickCounter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == tickMessage && self->timer.takeTick(wParam))
            ++self->ticks;
        else if (self && message == WM_TIMER && wParam == timeoutTimer)
            self->done_ = true;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    bool done_ = false;
};

} // namespace

// A loop whose wait fails sleeps until a message comes; the ticks it was to take on waking come
// from the timer's thread, by message, instead of waiting for the next key or mouse move.
TEST(MessageLoop, AFailedWaitLeavesTheTicksToTheTimersThread)
{
    TickCounter counter;
    const BadHandle bad;
    ASSERT_TRUE(counter.timer.arm(50ms));
    counter.runProgramLoop(1000ms);
    counter.timer.disarm();
    // Twenty due points; how close to twenty the ticks come is the benchmark's to say.
    EXPECT_GE(counter.ticks, 5) << "the words stop while the loop's wait fails";
}
