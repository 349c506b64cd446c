#include "BoxSizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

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

struct FitCase {
    const char* name;
    std::size_t lineCount;
    int lineHeight;
    int tallest;
    shell::TextFit fit;
};

class TextFit : public testing::TestWithParam<FitCase> {};

TEST_P(TextFit, TheViewShowsTheWholeTextOrWholeLinesOfIt)
{
    const FitCase& c = GetParam();
    const shell::TextFit fit = shell::fitText(c.lineCount, c.lineHeight, c.tallest);
    EXPECT_EQ(fit.textHeight, c.fit.textHeight);
    EXPECT_EQ(fit.scrolls, c.fit.scrolls);
    EXPECT_EQ(fit.shownHeight, c.fit.shownHeight);
    EXPECT_EQ(fit.shownHeight % std::max(1, c.lineHeight), 0) << "a line cut at the bottom";
}

INSTANTIATE_TEST_SUITE_P(
    BoxSizing, TextFit,
    testing::Values(
        // The instruction: three lines, far from the limit.
        FitCase{"short", 3, 16, 656, {48, false, 48}},
        // Exactly as tall as allowed: no scroll bar yet.
        FitCase{"just_fits", 41, 16, 656, {656, false, 656}},
        // One line more scrolls, and shows all the whole lines that fit.
        FitCase{"long", 42, 16, 656, {672, true, 656}},
        // A limit that is not a whole number of lines: the part line is left out.
        FitCase{"height_not_whole_lines", 100, 15, 656, {1500, true, 645}},
        // A view too low for one line still shows one.
        FitCase{"lower_than_a_line", 10, 20, 12, {200, true, 20}},
        // A megabyte of one-character lines, and as many lines as an int counts: the text's
        // height stops at the largest int, the view shows whole lines.
        FitCase{"huge", std::size_t{1} << 20, 16, 656, {16 << 20, true, 656}},
        FitCase{"beyond_int", std::size_t{INT_MAX}, 16, 656, {INT_MAX / 16 * 16, true, 656}},
        // An empty text is one empty line; no line at all takes no room.
        FitCase{"no_lines", 0, 16, 656, {0, false, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InViewCase {
    const char* name;
    double offset;
    int viewHeight;
    int lineHeight;
    std::size_t lineCount;
    std::size_t first;
    std::size_t count;
};

class LinesInView : public testing::TestWithParam<InViewCase> {};

TEST_P(LinesInView, AreThoseAtLeastPartlyInView)
{
    const InViewCase& c = GetParam();
    const shell::LinesInView lines =
        shell::linesInView(c.offset, c.viewHeight, c.lineHeight, c.lineCount);
    EXPECT_EQ(lines.first, c.first);
    EXPECT_EQ(lines.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(BoxSizing, LinesInView,
                         testing::Values(InViewCase{"top", 0, 48, 16, 100, 0, 3},
                                         // Scrolled by part of a line: the one cut at the top and
                                         // the one cut at the bottom both show.
                                         InViewCase{"part_line", 8, 48, 16, 100, 0, 4},
                                         InViewCase{"height_not_whole_lines", 0, 50, 16, 100, 0, 4},
                                         // At the end, nothing past the last line.
                                         InViewCase{"end", 1552, 48, 16, 100, 97, 3},
                                         InViewCase{"short_text", 0, 656, 16, 3, 0, 3},
                                         // Lines far beyond an int's pixels.
                                         InViewCase{"huge", 16.0 * INT_MAX, 48, 16,
                                                    std::size_t{INT_MAX} + 3, std::size_t{INT_MAX},
                                                    3},
                                         InViewCase{"no_lines", 0, 48, 16, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxSizing, APageIsTheWholeLinesInViewAndOneAtTheLeast)
{
    EXPECT_EQ(shell::wholeLinesIn(656, 16), 41);
    EXPECT_EQ(shell::wholeLinesIn(50, 16), 3);
    EXPECT_EQ(shell::wholeLinesIn(10, 16), 1);
}
