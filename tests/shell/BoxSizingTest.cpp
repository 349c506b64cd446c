#include "BoxSizing.h"

#include <gtest/gtest.h>

using shell::Rect;

struct AreaCase {
    Rect screen;
    Rect desktop;
    Rect usable;
};

class UsableArea : public testing::TestWithParam<AreaCase> {};

TEST_P(UsableArea, IsTheScreenUnlessItIsTooSmallToHoldABox)
{
    EXPECT_EQ(shell::usableArea(GetParam().screen, GetParam().desktop), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(BoxSizing, UsableArea,
                         testing::Values(
                             // An ordinary screen, its taskbar taken off.
                             AreaCase{{0, 0, 1280, 984}, {0, 0, 1280, 1024}, {0, 0, 1280, 984}},
                             // A second screen to the right.
                             AreaCase{
                                 {1280, 0, 1920, 1080}, {0, 0, 3200, 1080}, {1280, 0, 1920, 1080}},
                             // Just roomy enough.
                             AreaCase{{0, 0, 320, 240}, {0, 0, 0, 0}, {0, 0, 320, 240}},
                             // An output with no mode reports nothing: the desktop stands in...
                             AreaCase{{0, 0, 0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
                             AreaCase{{0, 0, 319, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
                             // ...or, where that is tiny too, a plain VGA screen.
                             AreaCase{{0, 0, 0, 0}, {0, 0, 100, 100}, {0, 0, 640, 480}}));

TEST(BoxSizing, TextWrapsWithinHalfTheWidthAndScrollsPastTwoThirdsOfTheHeight)
{
    const Rect area{100, 50, 1280, 984};
    EXPECT_EQ(shell::widestText(area), 640);
    EXPECT_EQ(shell::tallestText(area), 656);
}

TEST(BoxSizing, ABoxIsCentredOnItsArea)
{
    EXPECT_EQ(shell::centredIn({0, 0, 1280, 1024}, {300, 100}), (shell::Point{490, 462}));
    EXPECT_EQ(shell::centredIn({1280, 0, 1920, 1080}, {300, 100}), (shell::Point{2090, 490}));
}
