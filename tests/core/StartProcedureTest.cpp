#include "StartProcedure.h"

#include "FakeScheduler.h"
#include "IntegerConversion.h"
#include "PacingTimer.h"
#include "ScheduledPacingTimer.h"
#include "SpeedField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeSpeedField final : public core::SpeedField {
public:
    std::string text() const override { return value; }
    std::string value = "3";
};

class RecordingTimer final : public core::PacingTimer {
public:
    void setPeriod(std::uint32_t ms) override { log.push_back("period " + std::to_string(ms)); }
    void setEnabled(bool on) override { log.push_back(on ? "enabled" : "disabled"); }
    std::vector<std::string> log;
};

} // namespace

TEST(StartProcedure, SetsThePeriodThenEnables)
{
    FakeSpeedField field;
    RecordingTimer timer;
    core::runStart(field, timer);
    EXPECT_EQ(timer.log, (std::vector<std::string>{"period 1500", "enabled"}));
}

TEST(StartProcedure, ABadTextChangesNothingAndPropagates)
{
    for (const char* text : {"abc", "", "4 ", " "}) {
        FakeSpeedField field;
        field.value = text;
        RecordingTimer timer;
        EXPECT_THROW(core::runStart(field, timer), core::ConversionError) << text;
        EXPECT_TRUE(timer.log.empty());
    }
}

// The whole pace as the user drives it with the Start button, on simulated time.
class StartSequence : public testing::Test {
protected:
    void start(const std::string& speed)
    {
        field.value = speed;
        core::runStart(field, timer);
    }

    FakeSpeedField field;
    FakeScheduler scheduler;
    core::ScheduledPacingTimer timer{scheduler, [] {}};
};

TEST_F(StartSequence, TheFirstWordComesOnePeriodAfterThePress)
{
    scheduler.advance(400);
    start("3");
    scheduler.advance(1499);
    EXPECT_TRUE(scheduler.tickTimes.empty());
    scheduler.advance(1);
    EXPECT_EQ(scheduler.tickTimes, (std::vector<std::int64_t>{1900}));
}

TEST_F(StartSequence, AnUnchangedSpeedKeepsTheMomentOfTheNextWord)
{
    start("3");
    scheduler.advance(2000);
    start("3");
    scheduler.advance(1000);
    EXPECT_EQ(scheduler.tickTimes, (std::vector<std::int64_t>{1500, 3000}));
}

TEST_F(StartSequence, ANewSpeedRestartsThePeriodAtThePress)
{
    start("3");
    scheduler.advance(2000);
    start("5");
    scheduler.advance(1000);
    EXPECT_EQ(scheduler.tickTimes, (std::vector<std::int64_t>{1500, 2500, 3000}));
}

TEST_F(StartSequence, SpeedSixFreezesAndSpeedTwoResumes)
{
    start("3");
    scheduler.advance(1500);
    start("6");
    scheduler.advance(10'000);
    EXPECT_EQ(scheduler.tickTimes.size(), 1u);
    start("2");
    scheduler.advance(4000);
    EXPECT_EQ(scheduler.tickTimes, (std::vector<std::int64_t>{1500, 13'500, 15'500}));
}

TEST_F(StartSequence, SpeedFourFromIdleOnlyEnables)
{
    start("4");
    EXPECT_EQ(timer.period(), 1000u);
    scheduler.advance(1000);
    EXPECT_EQ(scheduler.tickTimes, (std::vector<std::int64_t>{1000}));
}

TEST_F(StartSequence, ZeroIsNotBoundedBySpinnerAndGivesThreeSeconds)
{
    start("0");
    EXPECT_EQ(timer.period(), 3000u);
}

TEST_F(StartSequence, ABadTextLeavesARunningExerciseRunning)
{
    start("5");
    scheduler.advance(700);
    EXPECT_THROW(start("abc"), core::ConversionError);
    scheduler.advance(800);
    EXPECT_EQ(timer.period(), 500u);
    EXPECT_EQ(scheduler.tickTimes, (std::vector<std::int64_t>{500, 1000, 1500}));
}

TEST_F(StartSequence, ABadTextLeavesAnIdleExerciseIdle)
{
    EXPECT_THROW(start(""), core::ConversionError);
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(timer.period(), 1000u);
}
