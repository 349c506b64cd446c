/*
 * Checks the plain text that a message box puts on the clipboard: title, text and button line, set
 * off by rules of 27 dashes. The parameterised cases compare the whole result for short texts, and
 * a separate test covers a very long one by a search and a length.
 */
#include "BoxClipboardText.h"

#include <gtest/gtest.h>

#include <string>

using shell::boxClipboardText;

struct ClipboardCase {
    const char* what;
    std::u16string title;
    std::u16string text;
    std::u16string lineBreak;
    std::u16string expected;
};

class BoxClipboardTextTest : public testing::TestWithParam<ClipboardCase> {};

TEST_P(BoxClipboardTextTest, IsWindowsOwnLayout)
{
    const ClipboardCase& c = GetParam();
    EXPECT_EQ(boxClipboardText(c.title, c.text, {u"OK"}, c.lineBreak), c.expected) << c.what;
}

// The layout adds its own break after the text whatever the text ends in: an empty text leaves a
// blank line between its rules, and one ending in a break is followed by a second.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxClipboardTextTest,
    testing::Values(
        ClipboardCase{"the error box, Windows' line breaks", u"Ormiquanta",
                      u"'abc' is not a valid integer value.", u"\r\n",
                      u"---------------------------\r\nOrmiquanta\r\n"
                      u"---------------------------\r\n'abc' is not a valid integer value.\r\n"
                      u"---------------------------\r\nOK   \r\n"
                      u"---------------------------\r\n"},
        ClipboardCase{"an empty text, Qt's line breaks", u"Ormiquanta", u"", u"\n",
                      u"---------------------------\nOrmiquanta\n---------------------------\n\n"
                      u"---------------------------\nOK   \n---------------------------\n"},
        ClipboardCase{"a text of several lines goes in as given", u"T", u"a\r\nb\r\n", u"\r\n",
                      u"---------------------------\r\nT\r\n---------------------------\r\n"
                      u"a\r\nb\r\n\r\n---------------------------\r\nOK   \r\n"
                      u"---------------------------\r\n"}));

TEST(BoxClipboardTextTest, AMegabyteGoesInWhole)
{
    const std::u16string text(1 << 20, u'7');
    const std::u16string copied = boxClipboardText(u"Ormiquanta", text, {u"OK"}, u"\r\n");
    EXPECT_NE(copied.find(text + u"\r\n---------------------------\r\nOK   "),
              std::u16string::npos);
    // After the text come its break (2), four rules of 27 dashes and a break (4 * 29), the title
    // line (10 + 2) and the button line (OK, three spaces and a break: 7).
    EXPECT_EQ(copied.size(), text.size() + 2 + 4 * 29 + 12 + 7);
}
