/*
 * Drives a PacingTimer on a FakeScheduler's simulated clock, so that exact tick times can be
 * checked without waiting. A test switches or retimes the timer, moves the clock with advance()
 * and then reads what the scheduler noted: tickTimes for the ticks and armings for the starts.
 * Ticks need both the enabled flag and a period other than zero, and the cases change the two in
 * either order.
 */
#include "PacingTimer.h"

#include "FakeScheduler.h"

#include <gtest/gtest.h>

#include <vector>

using Times = std::vector<std::int64_t>;

class PacingTimerTest : public testing::Test {
protected:
    // Declared before the timer, which refers to it: members are destroyed in reverse, so the
    // timer can still disarm itself here.
    FakeScheduler scheduler;
    int ticks = 0;
    core::PacingTimer timer{scheduler};

    void SetUp() override
    {
        scheduler.onExpiry = [this] { ++ticks; };
    }
};

TEST_F(PacingTimerTest, StartsIdleAtTheDefaultPeriod)
{
    EXPECT_EQ(timer.period(), 1000u);
    EXPECT_FALSE(timer.isEnabled());
    scheduler.advance(10'000);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(scheduler.armings.empty());
}

TEST_F(PacingTimerTest, EnablingStartsAFullPeriod)
{
    scheduler.advance(300);
    timer.setEnabled(true);
    scheduler.advance(3000);
    // The period counts from enabling at 300, so the first tick comes at 300 + 1000.
    EXPECT_EQ(scheduler.tickTimes, (Times{1300, 2300, 3300}));
    EXPECT_EQ(ticks, 3);
}

TEST_F(PacingTimerTest, SettingTheSamePeriodKeepsThePhase)
{
    timer.setPeriod(1500);
    timer.setEnabled(true);
    scheduler.advance(2000);
    // The clock is 500 ms into the second period; re-arming here would move the tick at 3000 to
    // 3500.
    timer.setPeriod(1500);
    timer.setEnabled(true);
    scheduler.advance(2000);
    EXPECT_EQ(scheduler.tickTimes, (Times{1500, 3000}));
    EXPECT_EQ(scheduler.armings.size(), 1u);
}

TEST_F(PacingTimerTest, ANewPeriodRestartsAtThatMoment)
{
    timer.setEnabled(true);
    scheduler.advance(1700);
    timer.setPeriod(500);
    scheduler.advance(1100);
    // The 700 ms already run are dropped: 1700 + 500 = 2200.
    EXPECT_EQ(scheduler.tickTimes, (Times{1000, 2200, 2700}));
}

TEST_F(PacingTimerTest, ANewPeriodWhileDisabledArmsNothing)
{
    timer.setPeriod(500);
    scheduler.advance(5000);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(scheduler.isArmed());
}

TEST_F(PacingTimerTest, PeriodZeroHaltsAndANonZeroPeriodResumes)
{
    timer.setEnabled(true);
    scheduler.advance(1000);
    timer.setPeriod(0);
    EXPECT_FALSE(scheduler.isArmed());
    // The flag survives the halt, which is why a new period alone resumes the ticks, at 11'000 +
    // 2000.
    EXPECT_TRUE(timer.isEnabled());
    scheduler.advance(10'000);
    timer.setPeriod(2000);
    scheduler.advance(4000);
    EXPECT_EQ(scheduler.tickTimes, (Times{1000, 13'000, 15'000}));
}

TEST_F(PacingTimerTest, EnablingWithPeriodZeroArmsNothing)
{
    timer.setPeriod(0);
    timer.setEnabled(true);
    EXPECT_FALSE(scheduler.isArmed());
    EXPECT_TRUE(scheduler.armings.empty());
}

TEST_F(PacingTimerTest, DisablingStopsTheTicks)
{
    timer.setEnabled(true);
    scheduler.advance(2500);
    timer.setEnabled(false);
    scheduler.advance(5000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(PacingTimerTest, HugePeriodsGiveNoTickWithinAnyPracticalTime)
{
    // Each period is armed as INT32_MAX ms, about 24.8 days. Every round must arm afresh, or the
    // second 24 days would reach the end of the first arming.
    for (const std::uint32_t period : {0x8000'0000u, 4'294'966'796u, 0xFFFF'FFFFu}) {
        timer.setPeriod(period);
        timer.setEnabled(true);
        ASSERT_TRUE(scheduler.isArmed());
        EXPECT_EQ(scheduler.armings.back().period, INT32_MAX);
        scheduler.advance(24LL * 24 * 3600 * 1000); // 24 days
        EXPECT_EQ(ticks, 0);
    }
}

TEST_F(PacingTimerTest, NoTimerToBeHadFailsAndNoTicksCome)
{
    scheduler.canSupplyTimer = false;
    try {
        timer.setEnabled(true);
        FAIL() << "no failure";
    } catch (const core::OutOfTimersError& error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }
    EXPECT_FALSE(timer.isRunning());
    scheduler.advance(10'000);
    EXPECT_EQ(ticks, 0);

    // Once the system has a timer again, the next change of period gets one.
    scheduler.canSupplyTimer = true;
    // No second setEnabled(true) is needed: the request made before the failure still holds.
    timer.setPeriod(500);
    EXPECT_TRUE(timer.isRunning());
}

TEST(PacingTimer, DisarmsWhenDestroyedWhileRunning)
{
    FakeScheduler scheduler;
    {
        core::PacingTimer timer(scheduler);
        timer.setEnabled(true);
    }
    EXPECT_FALSE(scheduler.isArmed());
}
