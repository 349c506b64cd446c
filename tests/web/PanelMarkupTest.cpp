#include "PanelMarkup.h"
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Whether `text` holds `part`, saying what it missed where it does not.
testing::AssertionResult holds(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no \"" << part << "\" in:\n" << text;
}

class PanelComponent : public testing::TestWithParam<shell::Component> {};

// Each component is in the page under its name, placed and sized by its own rule exactly as the
// stored layout has it: the program finds it by that name, and nothing else places it.
TEST_P(PanelComponent, IsInTheMarkupUnderItsNameAndPlacedAsLaidOut)
{
    const shell::Component& laidOut = GetParam();
    const std::string name(laidOut.name);
    EXPECT_TRUE(holds(web::panelMarkup(), " id=\"" + name + "\" class=\"component\""));
    const shell::Rect& r = laidOut.rect;
    EXPECT_TRUE(holds(web::panelStyles(), "#" + name + "{left:" + std::to_string(r.left) +
                                              "px;top:" + std::to_string(r.top) +
                                              "px;width:" + std::to_string(r.width) +
                                              "px;height:" + std::to_string(r.height) + "px"));
}

INSTANTIATE_TEST_SUITE_P(Layout, PanelComponent, testing::ValuesIn(shell::components),
                         [](const testing::TestParamInfo<shell::Component>& info) {
                             return std::string(info.param.name);
                         });

TEST(PanelMarkup, IsHiddenUntilTheProgramTakesItOver)
{
    EXPECT_EQ(web::panelMarkup().rfind("<main id=\"Form1\" class=\"window loading\"", 0), 0u);
}

// The keyboard reaches Start, the field and the spinner in the layout's tab order: the page's
// order of elements, as none has a tabindex above 0.
TEST(PanelMarkup, HoldsTheFocusableComponentsInTabOrder)
{
    const std::string markup = web::panelMarkup();
    std::size_t previous = 0;
    for (const shell::Component* component : shell::tabOrder()) {
        const std::size_t at = markup.find(" id=\"" + std::string(component->name) + "\"");
        ASSERT_NE(at, std::string::npos) << component->name;
        EXPECT_GT(at, previous) << component->name;
        previous = at;
    }
    for (const char digit : std::string_view("123456789"))
        EXPECT_EQ(markup.find(std::string("tabindex=\"") + digit), std::string::npos) << digit;
}

TEST(PanelMarkup, GivesTheWindowAndTheWordTheirFonts)
{
    const std::string styles = web::panelStyles();
    EXPECT_TRUE(holds(styles, "#Form1Client{font-family:\"MS Sans Serif\", "
                              "\"Microsoft Sans Serif\""));
    EXPECT_TRUE(holds(styles, ";font-family:\"Arial\", \"Liberation Sans\", Arimo, "
                              "Helvetica, sans-serif;font-size:28pt;font-weight:bold}"));
}

struct EscapeCase {
    const char* text;
    const char* markup;
};

class EscapedHtml : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedHtml, NeverBecomesMarkup)
{
    EXPECT_EQ(web::escapedHtml(GetParam().text), GetParam().markup);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapedHtml,
                         testing::Values(EscapeCase{"Скорость", "Скорость"}, EscapeCase{"", ""},
                                         EscapeCase{"<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
                                         EscapeCase{"a\" onclick=\"x", "a&quot; onclick=&quot;x"},
                                         EscapeCase{"it's", "it's"}));

} // namespace
