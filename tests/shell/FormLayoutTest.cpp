/*
 * Pins down the form's layout data: where the components stand, their texts, fonts and tab order,
 * and how sizes grow with the screen. Some tests compare against fixed numbers, others check
 * relations between components, such as the spinner touching the speed field, so a changed
 * rectangle may have to be matched in both. Parameterised suites at the end cover the scaling of
 * fonts by resolution and of rectangles by text height.
 */
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using shell::ComponentKind;
using shell::Rect;

struct ComponentCase {
    // The address is kept until the test runs, so component() has to return a reference to a
    // lasting entry, not to a temporary.
    const shell::Component* component; // found by its name while compiling
    ComponentKind kind;
    Rect rect;
    const char* text;
};

class LaidOutComponent : public testing::TestWithParam<ComponentCase> {};

TEST_P(LaidOutComponent, StandsWhereTheWindowWasDrawn)
{
    const ComponentCase& expected = GetParam();
    const shell::Component& component = *expected.component;
    EXPECT_EQ(component.kind, expected.kind);
    EXPECT_EQ(component.rect, expected.rect);
    EXPECT_EQ(component.text, expected.text);
}

INSTANTIATE_TEST_SUITE_P(
    FormLayout, LaidOutComponent,
    testing::Values(
        ComponentCase{&shell::component("Bevel1"), ComponentKind::Bevel, {8, 40, 385, 249}, ""},
        ComponentCase{&shell::component("Label1"), ComponentKind::Label, {9, 41, 383, 247}, ""},
        ComponentCase{
            &shell::component("Label2"), ComponentKind::Label, {22, 11, 48, 13}, "Скорость"},
        ComponentCase{
            &shell::component("BitBtn1"), ComponentKind::Button, {304, 8, 81, 25}, "Старт"},
        ComponentCase{&shell::component("Edit1"), ComponentKind::Edit, {80, 8, 25, 21}, "3"},
        ComponentCase{&shell::component("UpDown1"), ComponentKind::UpDown, {105, 8, 16, 21}, ""}));

TEST(FormLayout, TheWindowItself)
{
    EXPECT_EQ(shell::form::caption, "Ormiquanta by Drevask");
    EXPECT_EQ(shell::form::position, (shell::Point{355, 250}));
    EXPECT_EQ(shell::form::clientSize, (shell::Size{400, 297}));
    EXPECT_EQ(shell::form::font.family, "MS Sans Serif");
    EXPECT_EQ(shell::form::font.pointSize, 8);
    EXPECT_FALSE(shell::form::font.bold);
    EXPECT_EQ(shell::wordFont.family, "Arial");
    EXPECT_EQ(shell::wordFont.pointSize, 28);
    EXPECT_TRUE(shell::wordFont.bold);
    EXPECT_TRUE(shell::wordFont.cyrillic);
}

TEST(FormLayout, TheWordLiesOnePixelInsideItsFrameOnEverySide)
{
    const Rect bevel = shell::component("Bevel1").rect;
    const Rect word = shell::component("Label1").rect;
    // Rectangles are given as left, top, width, height, so a border of one pixel on both sides
    // takes 2 off the size: 385 by 249 becomes 383 by 247.
    EXPECT_EQ(word, (Rect{bevel.left + 1, bevel.top + 1, bevel.width - 2, bevel.height - 2}));
}

TEST(FormLayout, TheSpinnerSitsAgainstTheSpeedFieldWithoutNarrowingIt)
{
    const Rect edit = shell::component("Edit1").rect;
    const Rect spinner = shell::component("UpDown1").rect;
    // The field ends at 80 + 25 = 105, where the spinner begins.
    EXPECT_EQ(spinner.left, edit.right());
    EXPECT_EQ(spinner.top, edit.top);
    EXPECT_EQ(spinner.height, edit.height);
    EXPECT_EQ(edit.width, 25);
    EXPECT_EQ(shell::spinner::minimum, 1);
    EXPECT_EQ(shell::spinner::maximum, 5);
    // The same 3 that Edit1 starts with as its text; the two have to be changed together.
    EXPECT_EQ(shell::spinner::position, 3);
}

TEST(FormLayout, EveryComponentLiesInsideTheClientArea)
{
    for (const shell::Component& c : shell::components) {
        EXPECT_GE(c.rect.left, 0) << c.name;
        EXPECT_GE(c.rect.top, 0) << c.name;
        EXPECT_LE(c.rect.right(), shell::form::clientSize.width) << c.name;
        EXPECT_LE(c.rect.bottom(), shell::form::clientSize.height) << c.name;
    }
}

TEST(FormLayout, TabOrderIsStartThenSpeedThenSpinner)
{
    const auto order = shell::tabOrder();
    // The entries are pointers and are asserted before use, since a null one would crash the name
    // checks below.
    ASSERT_NE(order[0], nullptr);
    ASSERT_NE(order[1], nullptr);
    ASSERT_NE(order[2], nullptr);
    EXPECT_EQ(order[0]->name, "BitBtn1");
    EXPECT_EQ(order[1]->name, "Edit1");
    EXPECT_EQ(order[2]->name, "UpDown1");
}

TEST(FormLayout, EveryControlThatTakesTheFocusHasAName)
{
    std::set<std::string_view> names;
    for (const shell::Component& c : shell::components) {
        // insert() reports false for a name already in the set. Names have to be unique because
        // component() looks entries up by them.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        if (c.tabOrder) {
            EXPECT_FALSE(c.accessibleName.empty()) << c.name;
        }
    }
}

struct ScaleCase {
    int dpi;
    int windowFontHeight; // the 8 pt font at that resolution
    int wordFontHeight;   // the 28 pt font
};

class FontAtResolution : public testing::TestWithParam<ScaleCase> {};

TEST_P(FontAtResolution, ScalesWithTheScreen)
{
    EXPECT_EQ(shell::fontPixelHeight(shell::form::font, GetParam().dpi),
              GetParam().windowFontHeight);
    EXPECT_EQ(shell::fontPixelHeight(shell::wordFont, GetParam().dpi), GetParam().wordFontHeight);
}

// The heights are rounded at 96 dpi first and scaled from there: 8 pt is 11 pixels, and 11 * 120 /
// 96 = 13.75 gives 14, where scaling the points directly would give 13.3 and so 13. Likewise 28 pt
// at 192 dpi is 2 * 37 = 74, not 75. Halves go up: 16.5 becomes 17 and 55.5 becomes 56.
INSTANTIATE_TEST_SUITE_P(FormLayout, FontAtResolution,
                         testing::Values(ScaleCase{96, 11, 37}, ScaleCase{120, 14, 46},
                                         ScaleCase{144, 17, 56}, ScaleCase{192, 22, 74}));

struct LayoutScaleCase {
    // Height of the window font's text in pixels; 13 is the one the layout was drawn for, so it
    // leaves the numbers unchanged.
    int textHeight;
    shell::Size client;
    // The scaled rectangle of BitBtn1.
    Rect start;
};

class LayoutAtTextHeight : public testing::TestWithParam<LayoutScaleCase> {};

TEST_P(LayoutAtTextHeight, ScalesByTheFontsTextHeight)
{
    EXPECT_EQ(shell::scaled(shell::form::clientSize, GetParam().textHeight), GetParam().client);
    EXPECT_EQ(shell::scaled(shell::component("BitBtn1").rect, GetParam().textHeight),
              GetParam().start);
}

// Numbers are multiplied by textHeight / 13 and rounded to the nearest: at 16 the client height is
// 297 * 16 / 13 = 365.5, just above the half, hence 366. Width and height are scaled on their own,
// not taken from scaled edges: at 20 the button ends at 468 + 125 = 593, while its right edge of
// 385 would scale to 592.
INSTANTIATE_TEST_SUITE_P(
    FormLayout, LayoutAtTextHeight,
    testing::Values(LayoutScaleCase{13, {400, 297}, {304, 8, 81, 25}},     // as laid out
                    LayoutScaleCase{16, {492, 366}, {374, 10, 100, 31}},   // 120 dpi
                    LayoutScaleCase{20, {615, 457}, {468, 12, 125, 38}},   // 150 %
                    LayoutScaleCase{26, {800, 594}, {608, 16, 162, 50}})); // twice
