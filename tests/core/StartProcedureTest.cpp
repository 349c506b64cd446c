/*
 * Checks what a press of Start does: runStart reads the speed text, turns it into a period, sets
 * that on the PacingTimer and enables it. The first tests look at one press and at what a bad text
 * leaves untouched. The parameterised ones play a list of presses and waits against one timer on
 * simulated time, then compare the tick times, the period and the enabled flag at the end.
 */
#include "StartProcedure.h"

#include "FakeScheduler.h"
#include "IntegerConversion.h"
#include "PacingTimer.h"
#include "SpeedField.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class FakeSpeedField final : public core::SpeedField {
public:
    // Reads the public value at each call, so a test changes the text between presses by assigning
    // to it.
    std::string text() const override { return value; }
    std::string value = "3";
};

} // namespace

TEST(StartProcedure, SetsThePeriodThenEnables)
{
    // Enabling first would start a period of the old 1000 ms, then a second one.
    FakeSpeedField field;
    FakeScheduler scheduler;
    core::PacingTimer timer(scheduler);
    core::runStart(field, timer);
    // One arming only, at time 0, for (6 - 3) * 500 = 1500 ms.
    EXPECT_EQ(scheduler.armings, (std::vector<FakeScheduler::Arming>{{0, 1500}}));
    EXPECT_TRUE(timer.isEnabled());
}

TEST(StartProcedure, ABadTextChangesNothingAndPropagates)
{
    // Each text gets a fresh timer, so its default of 1000 ms and its idle state show that nothing
    // was set before the throw. A number followed by a space is refused too.
    for (const char* text : {"abc", "", "4 ", " "}) {
        FakeSpeedField field;
        field.value = text;
        FakeScheduler scheduler;
        core::PacingTimer timer(scheduler);
        EXPECT_THROW(core::runStart(field, timer), core::ConversionError) << text;
        EXPECT_TRUE(scheduler.armings.empty()) << text;
        EXPECT_EQ(timer.period(), 1000u) << text;
        EXPECT_FALSE(timer.isEnabled()) << text;
    }
}

namespace {

// One thing the user does: press Start with a speed text, or wait; and whether the press is
// to fail (a text that is not an integer).
struct Step {
    std::string press; // the speed text, when the step is a press
    // Above zero it marks the step as a wait; zero makes it a press, even with an empty text.
    std::int64_t wait = 0;
    bool fails = false;
};
Step press(std::string text)
{
    return {std::move(text), 0, false};
}
Step badPress(std::string text)
{
    return {std::move(text), 0, true};
}
Step wait(std::int64_t ms)
{
    return {"", ms, false};
}

// The whole pace as the user drives it with the Start button, on simulated time: what they do,
// and when the words come (every tick, so a word too early or too many shows).
struct StartSequenceCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::int64_t> tickTimes;
    std::uint32_t period;
    bool enabled;
};

// Has to stay in the namespace of StartSequenceCase, where googletest finds it by
// argument-dependent lookup and prints the sentence instead of raw bytes.
void PrintTo(const StartSequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class StartSequence : public testing::TestWithParam<StartSequenceCase> {};

TEST_P(StartSequence, WordsComeWhenThePressesSay)
{
    const StartSequenceCase& c = GetParam();
    FakeSpeedField field;
    FakeScheduler scheduler;
    core::PacingTimer timer(scheduler);
    for (const Step& step : c.steps) {
        // Waits are told from presses by their length alone, so wait(0) would run as a press of an
        // empty text.
        if (step.wait > 0) {
            scheduler.advance(step.wait);
            continue;
        }
        field.value = step.press;
        if (!step.fails)
            EXPECT_NO_THROW(core::runStart(field, timer)) << step.press;
        else
            EXPECT_THROW(core::runStart(field, timer), core::ConversionError) << step.press;
    }
    EXPECT_EQ(scheduler.tickTimes, c.tickTimes);
    // A failed press must leave the period of the last good one, or the default 1000 if there was
    // none.
    EXPECT_EQ(timer.period(), c.period);
    EXPECT_EQ(timer.isEnabled(), c.enabled);
}

// Tick times are absolute, counted from the start of the case. In the freezing case, speed 6 gives
// period 0 at 1500, the wait takes the clock to 11'500, and speed 2 gives 2000 ms, so words come
// at 13'500 and 15'500.
INSTANTIATE_TEST_SUITE_P(
    Presses, StartSequence,
    testing::Values(
        StartSequenceCase{"the first word comes one period after the press",
                          {wait(400), press("3"), wait(1500)},
                          {1900},
                          1500,
                          true},
        StartSequenceCase{"an unchanged speed keeps the moment of the next word",
                          {press("3"), wait(2000), press("3"), wait(1000)},
                          {1500, 3000},
                          1500,
                          true},
        StartSequenceCase{"a new speed restarts the period at the press",
                          {press("3"), wait(2000), press("5"), wait(1000)},
                          {1500, 2500, 3000},
                          500,
                          true},
        StartSequenceCase{
            "speed 6 freezes and speed 2 resumes",
            {press("3"), wait(1500), press("6"), wait(10'000), press("2"), wait(4000)},
            {1500, 13'500, 15'500},
            2000,
            true},
        StartSequenceCase{
            "speed 4 from idle only enables", {press("4"), wait(1000)}, {1000}, 1000, true},
        StartSequenceCase{"0 is not bounded by the spinner and gives 3 s",
                          {press("0"), wait(3000)},
                          {3000},
                          3000,
                          true},
        StartSequenceCase{"a bad text leaves a running exercise running",
                          {press("5"), wait(700), badPress("abc"), wait(800)},
                          {500, 1000, 1500},
                          500,
                          true},
        StartSequenceCase{"a bad text leaves an idle exercise idle",
                          {badPress(""), wait(2000)},
                          {},
                          1000,
                          false}),
    [](const testing::TestParamInfo<StartSequenceCase>& info) {
        // The sentences cannot serve as test names, which googletest limits to letters, digits and
        // underscores.
        return "Case" + std::to_string(info.index);
    });
