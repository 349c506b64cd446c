#include "PacePeriod.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

struct PeriodCase {
    std::int32_t speed;
    std::uint32_t period;
};

void PrintTo(const PeriodCase& c, std::ostream* os)
{
    *os << "speed " << c.speed << " -> " << c.period << " ms";
}

class PacePeriod : public testing::TestWithParam<PeriodCase> {};

TEST_P(PacePeriod, IsSixMinusSpeedTimes500Wrapping)
{
    EXPECT_EQ(core::periodForSpeed(GetParam().speed), GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, PacePeriod,
    testing::Values(
        // The offered speeds.
        PeriodCase{1, 2500}, PeriodCase{2, 2000}, PeriodCase{3, 1500}, PeriodCase{4, 1000},
        PeriodCase{5, 500},
        // 6 stops the ticks; above it the product is negative, i.e. 2^31 ms or more unsigned.
        PeriodCase{6, 0}, PeriodCase{7, 4'294'966'796u}, PeriodCase{8, 4'294'966'296u},
        // Below 1: 500 ms longer for each step down.
        PeriodCase{0, 3000}, PeriodCase{-1, 3500}, PeriodCase{-10, 8000},
        // Largest product still inside the signed range, and the first ones past it.
        PeriodCase{-4'294'961, 2'147'483'500u}, PeriodCase{4'294'973, 2'147'483'796u},
        // Far enough out the product wraps round to an ordinary period.
        PeriodCase{858'993'465, 100}, PeriodCase{-214'748'359, 100}, PeriodCase{1'073'741'829, 500},
        PeriodCase{429'496'735, 300},
        // The bounds of the 32-bit range.
        PeriodCase{std::numeric_limits<std::int32_t>::max(), 3500},
        PeriodCase{std::numeric_limits<std::int32_t>::min(), 3000}));

static_assert(core::periodForSpeed(3) == 1500, "usable at compile time");
