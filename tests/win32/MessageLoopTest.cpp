#include "MessageLoop.h"
#include "TickWindow.h"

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

} // namespace

// A loop whose wait fails sleeps until a message comes; the ticks it was to take on waking come
// from the timer's thread, by message, instead of waiting for the next key or mouse move.
TEST(MessageLoop, AFailedWaitLeavesTheTicksToTheTimersThread)
{
    TickWindow ticking;
    const BadHandle bad;
    ASSERT_TRUE(ticking.timer.arm(50ms));
    ticking.runProgramLoop(1000ms);
    ticking.timer.disarm();
    // Twenty due points; how close to twenty the ticks come is the benchmark's to say.
    EXPECT_GE(ticking.ticks, 5) << "the words stop while the loop's wait fails";
}
