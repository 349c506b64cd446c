#include "TickProcedure.h"

#include "FakeClock.h"
#include "TrialDraw.h"
#include "TrialTable.h"
#include "WordDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call on the display, and the clock reads in between, as one log of lines.
class RecordingDisplay final : public core::WordDisplay {
public:
    void setFontSize(int points) override { log.push_back("size " + std::to_string(points)); }
    void setFontColour(core::Colour c) override
    {
        log.push_back("colour " + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
                      std::to_string(c.blue));
    }
    void setText(std::string_view text) override { log.push_back("text " + std::string(text)); }

    std::vector<std::string> log;
};

// A clock reading that makes the draw give `row`.
std::uint64_t readingThatDraws(int row)
{
    FakeClock clock;
    core::TrialDraw draw(clock);
    for (clock.value = 0;; ++clock.value)
        if (draw.draw() == row)
            return clock.value;
}

} // namespace

class TickProcedureRow : public testing::TestWithParam<int> {};

// Each row of the table, twice: a tick sets the size, draws, then sets the row's ink and word,
// and the same row drawn again shows the same thing again (rows two and eight, the same pairing,
// show the same thing too, the table being tested for that).
TEST_P(TickProcedureRow, SetsSizeThenDrawsThenInkThenWord)
{
    const int row = GetParam();
    FakeClock clock;
    clock.value = readingThatDraws(row);
    RecordingDisplay display;
    clock.onRead = [&] { display.log.push_back("draw"); };
    core::TrialDraw draw(clock);

    core::runTick(display, draw);
    core::runTick(display, draw);

    const core::Trial& trial = core::trialAt(row);
    const std::vector<std::string> once{
        "size 28",
        "draw",
        "colour " + std::to_string(trial.ink.red) + "," + std::to_string(trial.ink.green) + "," +
            std::to_string(trial.ink.blue),
        "text " + std::string(trial.word),
    };
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(display.log, twice);
    EXPECT_EQ(draw.trialNumber(), row);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, TickProcedureRow, testing::Range(0, core::trialCount));

TEST(TickProcedure, AppliesOneRowPerTick)
{
    FakeClock clock;
    core::TrialDraw draw(clock);
    RecordingDisplay display;
    for (int tick = 0; tick < 100; ++tick) {
        clock.value = static_cast<std::uint64_t>(tick) * 1'000'003u;
        display.log.clear();
        core::runTick(display, draw);
        ASSERT_EQ(display.log.size(), 3u);
        EXPECT_EQ(display.log.back(),
                  "text " + std::string(core::trialAt(draw.trialNumber()).word));
    }
}
