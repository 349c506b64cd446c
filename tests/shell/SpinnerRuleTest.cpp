#include "SpinnerRule.h"

#include <gtest/gtest.h>

#include <string>

struct StepCase {
    std::string typed;
    int position;
    int delta;
    int expected;
};

class SpinnerStep : public testing::TestWithParam<StepCase> {};

TEST_P(SpinnerStep, ContinuesFromTheTypedNumberWithinTheBounds)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(shell::stepped(c.typed, c.position, {1, 5}, c.delta), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SpinnerRule, SpinnerStep,
                         testing::Values(StepCase{"3", 3, +1, 4}, StepCase{"3", 3, -1, 2},
                                         // Stops at both ends, no wrap-around.
                                         StepCase{"5", 5, +1, 5}, StepCase{"1", 1, -1, 1},
                                         // A typed number counts, not the spinner's last position.
                                         StepCase{"2", 4, +1, 3}, StepCase{" +4", 1, -1, 3},
                                         StepCase{"$5", 1, -1, 4},
                                         // A typed number out of range is brought within it first.
                                         StepCase{"9", 2, -1, 4}, StepCase{"0", 4, +1, 2},
                                         StepCase{"-7", 4, -1, 1}, StepCase{"2147483647", 1, +1, 5},
                                         // No number typed: the spinner's own position.
                                         StepCase{"abc", 4, +1, 5}, StepCase{"", 2, -1, 1},
                                         StepCase{"4 ", 2, +1, 3},
                                         StepCase{"99999999999", 3, -1, 2}));

TEST(SpinnerRule, StartsWhereTheTypedNumberOrTheLastPositionSays)
{
    EXPECT_EQ(shell::stepStart("4", 1, {1, 5}), 4);
    EXPECT_EQ(shell::stepStart("x", 2, {1, 5}), 2);
    EXPECT_EQ(shell::stepStart("100", 2, {1, 5}), 5);
}
