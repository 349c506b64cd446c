#include "PerformanceClock.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Readings are in nanoseconds: after the page's clock has gone on by a wait, the reading has
// gone on by as many nanoseconds (a reading in the clock's own milliseconds, or in
// microseconds, would fall short by a thousandfold or more).
class PerformanceClockTest : public testing::TestWithParam<double> {};

TEST_P(PerformanceClockTest, GoesOnWithThePagesClockInNanoseconds)
{
    const double waitMs = GetParam();
    const PerformanceClock clock;
    const std::uint64_t before = clock.reading();
    const double until = static_cast<double>(before) / 1e6 + waitMs;
    while (emscripten_get_now() < until) {
    }
    const std::uint64_t after = clock.reading();

    ASSERT_GE(after, before);
    // One nanosecond lost to each reading's truncation.
    EXPECT_GE(after - before + 2, static_cast<std::uint64_t>(waitMs * 1e6));
}

INSTANTIATE_TEST_SUITE_P(Waits, PerformanceClockTest, testing::Values(0.05, 1.0, 20.0));

} // namespace
