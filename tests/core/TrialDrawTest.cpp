/*
 * Tests how TrialDraw turns a clock reading into a row number, with a FakeClock supplying chosen
 * readings. Each draw reads the clock once and depends only on the low 32 bits of that reading, so
 * equal readings give equal rows. The rest checks that neighbouring readings spread evenly over
 * the rows and that SeededRandom keeps below its bound.
 */
#include "TrialDraw.h"

#include "FakeClock.h"
#include "SeededRandom.h"
#include "TrialTable.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Chi-square with 9 degrees of freedom exceeds 27.88 with probability 0.001 for a uniform draw.
constexpr double chiSquareBound = 27.88;
// With ten rows this expects 1000 hits for each.
constexpr int drawsPerRun = 10'000;

} // namespace

// Successive readings of a fast clock differ only in their lowest bits: the draw must still be
// uniform over them, wherever the counter happens to stand.
class TrialDrawUniformity : public testing::TestWithParam<std::uint64_t> {};

TEST_P(TrialDrawUniformity, ConsecutiveReadingsGiveEveryRowEvenly)
{
    FakeClock clock;
    core::TrialDraw draw(clock);
    std::array<int, core::trialCount> counts{};
    for (int i = 0; i < drawsPerRun; ++i) {
        clock.value = GetParam() + static_cast<std::uint64_t>(i);
        const int number = draw.draw();
        // Asserted, not just expected, because the number indexes counts below.
        ASSERT_GE(number, 0);
        ASSERT_LT(number, core::trialCount);
        ++counts[static_cast<std::size_t>(number)];
    }
    const double expected = double(drawsPerRun) / core::trialCount;
    double chiSquare = 0;
    for (const int count : counts) {
        EXPECT_GT(count, 0);
        // A row drawn 1100 times instead of 1000 adds 100 * 100 / 1000 = 10.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, chiSquareBound);
}

// Starting 5000 short of an edge puts the carry into a higher bit halfway through the 10'000
// readings.
INSTANTIATE_TEST_SUITE_P(ClockPositions, TrialDrawUniformity,
                         testing::Values(0u, 123'456'789u, 0x7FFF'FFFFu - 5'000u,
                                         0xFFFF'FFFFu - 5'000u, // low 32 bits wrap mid-run
                                         0x0123'4567'89AB'CDEFu));

TEST(TrialDraw, IsZeroUntilTheFirstDrawThenTheLastDrawn)
{
    FakeClock clock;
    core::TrialDraw draw(clock);
    EXPECT_EQ(draw.trialNumber(), 0);
    for (std::uint64_t reading = 1; reading < 50; ++reading) {
        clock.value = reading;
        const int drawn = draw.draw();
        EXPECT_EQ(draw.trialNumber(), drawn);
    }
}

TEST(TrialDraw, TheSameReadingGivesTheSameRow)
{
    FakeClock clock;
    core::TrialDraw first(clock);
    core::TrialDraw second(clock);
    for (std::uint64_t reading = 0; reading < 1000; reading += 7) {
        clock.value = reading;
        const int a = first.draw();
        const int b = first.draw(); // re-seeded, so no hidden state carries over
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, second.draw());
    }
}

TEST(TrialDraw, ReadsTheClockBeforeEveryDraw)
{
    FakeClock clock;
    int reads = 0;
    // Counting begins before the draw is built, so exactly two reads also shows that construction
    // takes none.
    clock.onRead = [&] { ++reads; };
    core::TrialDraw draw(clock);
    draw.draw();
    draw.draw();
    EXPECT_EQ(reads, 2);
}

TEST(TrialDraw, SeedsFromTheLow32BitsOfTheReading)
{
    FakeClock clock;
    core::TrialDraw draw(clock);
    for (std::uint64_t reading = 0; reading < 100; ++reading) {
        clock.value = reading;
        const int low = draw.draw();
        // Readings below 100 leave the upper half empty, so this changes the high 32 bits only.
        clock.value = reading | (std::uint64_t{0xABCD} << 32);
        EXPECT_EQ(draw.draw(), low);
    }
}

TEST(SeededRandom, BelowStaysInRange)
{
    core::SeededRandom random;
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
        random.reseed(seed);
        EXPECT_EQ(random.below(1), 0u);
        EXPECT_LT(random.below(3), 3u);
        // The largest bound a 32-bit argument can hold.
        EXPECT_LT(random.below(0xFFFF'FFFFu), 0xFFFF'FFFFu);
    }
}
