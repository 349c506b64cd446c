#include "TimerGrid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using web::TimerGrid;

// Where the browser's timeouts came, one after another, and what the grid made of each.
struct Firing {
    double now;
    bool ticks;
    double nextDue;
    double delay; // asked of setTimeout at `now` for the next due point
};

struct GridCase {
    const char* name;
    double armedAt;
    double period;
    std::vector<Firing> firings;
};

class TimerGridFiring : public testing::TestWithParam<GridCase> {};

TEST_P(TimerGridFiring, TicksOnTheGridOnly)
{
    const GridCase& c = GetParam();
    TimerGrid grid(c.armedAt, c.period);
    for (const Firing& firing : c.firings) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << firing.now);
        EXPECT_EQ(grid.fire(firing.now), firing.ticks);
        EXPECT_DOUBLE_EQ(grid.nextDue(), firing.nextDue);
        EXPECT_EQ(grid.delayFrom(firing.now), firing.delay);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Firings, TimerGridFiring,
    testing::Values(
        // Timeouts a little late each time: every tick on its due point, the next delay
        // shortened by the lateness, so no lateness adds up into a drift.
        GridCase{"late by a little",
                 100.0,
                 500.0,
                 {{604.3, true, 1100.0, 496.0},
                  {1101.9, true, 1600.0, 499.0},
                  {1600.0, true, 2100.0, 500.0}}},
        // setTimeout rounds: a timeout a fraction early ticks nothing and is asked again for
        // the rest, rounded up to a whole millisecond; rounded down, it would come early again.
        GridCase{"early by a fraction",
                 0.25,
                 1500.0,
                 {{1499.9, false, 1500.25, 1.0}, {1500.3, true, 3000.25, 1500.0}}},
        GridCase{"early by more", 0.0, 2000.0, {{1990.0, false, 2000.0, 10.0}}},
        // A slowed tab: the timeout comes three and a half periods late. One tick, then the
        // grid's next point after now: no burst of the missed ones.
        GridCase{"slowed tab",
                 0.0,
                 500.0,
                 {{2250.0, true, 2500.0, 250.0}, {2500.5, true, 3000.0, 500.0}}},
        // A timeout exactly on a later due point does not tick twice there.
        GridCase{"exactly on a due point", 0.0, 500.0, {{1000.0, true, 1500.0, 500.0}}},
        // Periods that are no whole number of milliseconds' binary fraction: the due points
        // stay exact multiples from the start, over a day of them.
        GridCase{"far along", 0.1, 500.0, {{86'400'000.7, true, 86'400'500.1, 500.0}}}),
    [](const testing::TestParamInfo<GridCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

struct DelayCase {
    double period;
    double now;
    double delay;
};

class TimerGridDelay : public testing::TestWithParam<DelayCase> {};

// setTimeout takes a 32-bit signed delay: a longer one wraps and fires at once, so a due point
// farther off is waited for in several timeouts, each at most the longest.
TEST_P(TimerGridDelay, IsWholeMillisecondsWithinWhatSetTimeoutTakes)
{
    const TimerGrid grid(0.0, GetParam().period);
    EXPECT_EQ(grid.delayFrom(GetParam().now), GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(Delays, TimerGridDelay,
                         testing::Values(DelayCase{500.0, 0.0, 500.0},
                                         DelayCase{500.0, 0.001, 500.0},
                                         DelayCase{500.0, 499.999, 1.0},
                                         DelayCase{500.0, 600.0, 0.0},
                                         DelayCase{2147483647.0, 0.0, 2147483647.0},
                                         DelayCase{2147483647.0, 0.5, 2147483647.0},
                                         DelayCase{4294967295.0, 0.0, 2147483647.0},
                                         DelayCase{4294967295.0, 2147483647.0, 2147483647.0},
                                         DelayCase{4294967295.0, 4294967294.5, 1.0}));

TEST(TimerGrid, AnOverlongPeriodTicksOnlyAtItsDuePoint)
{
    TimerGrid grid(0.0, 4294967295.0);
    EXPECT_FALSE(grid.fire(2147483647.0));
    EXPECT_TRUE(grid.fire(4294967295.0));
}

// Back in front after a slowed spell, the missed due points are let go without a tick.
TEST(TimerGrid, SkippingMissedDuePointsKeepsTheGrid)
{
    TimerGrid grid(10.0, 500.0);
    grid.skipMissed(400.0);
    EXPECT_DOUBLE_EQ(grid.nextDue(), 510.0);
    grid.skipMissed(61'234.0);
    EXPECT_DOUBLE_EQ(grid.nextDue(), 61'510.0);
    EXPECT_EQ(grid.delayFrom(61'234.0), 276.0);
    EXPECT_FALSE(grid.fire(61'509.5));
    EXPECT_TRUE(grid.fire(61'510.0));
    EXPECT_DOUBLE_EQ(grid.nextDue(), 62'010.0);
}

} // namespace
