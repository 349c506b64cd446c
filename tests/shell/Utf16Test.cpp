/*
 * Checks the UTF-8 and UTF-16 conversions against tables of cases. Well-formed text must convert
 * both ways unchanged, malformed bytes and lone surrogates must turn into U+FFFD, and utf16Length
 * must agree with the size of what toUtf16 makes.
 */
#include "Utf16.h"

#include <gtest/gtest.h>

#include <string>

struct Utf16Case {
    std::string utf8;
    std::u16string utf16;
};

class WellFormed : public testing::TestWithParam<Utf16Case> {};

TEST_P(WellFormed, GoesBothWaysUnchanged)
{
    EXPECT_EQ(shell::toUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(shell::toUtf8(GetParam().utf16), GetParam().utf8);
    EXPECT_EQ(shell::utf16Length(GetParam().utf8), GetParam().utf16.size());
}

// The NUL case gives its length, 3, because a plain literal would end at the NUL. U+1F600 takes
// four bytes but two UTF-16 units, so with the "!" its length is 3.
INSTANTIATE_TEST_SUITE_P(
    Utf16, WellFormed,
    testing::Values(Utf16Case{"", u""}, Utf16Case{"abc", u"abc"}, Utf16Case{"ЗЕЛЁНЫЙ", u"ЗЕЛЁНЫЙ"},
                    Utf16Case{std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    Utf16Case{"\u2068\u202e", u"\u2068\u202e"},
                    Utf16Case{"\U0001F600!", u"\U0001F600!"},
                    Utf16Case{"\U0010FFFF", u"\U0010FFFF"}));

class Malformed : public testing::TestWithParam<Utf16Case> {};

// Checked one way only: converting back would give the bytes of U+FFFD, not the malformed input.
TEST_P(Malformed, BecomesReplacementCharacters)
{
    EXPECT_EQ(shell::toUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(shell::utf16Length(GetParam().utf8), GetParam().utf16.size());
}

// ED A0 80 would encode the surrogate U+D800, and F4 90 80 80 would be 0x110000, past the last
// code point: one U+FFFD for each byte, and the x after them is kept.
INSTANTIATE_TEST_SUITE_P(
    Utf16, Malformed,
    testing::Values(Utf16Case{"\xff", u"\uFFFD"}, Utf16Case{"a\xd0", u"a\uFFFD"}, // cut short
                    Utf16Case{"\xc0\xaf", u"\uFFFD\uFFFD"},                       // overlong
                    Utf16Case{"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf16Case{"\xf4\x90\x80\x80x", u"\uFFFD\uFFFD\uFFFD\uFFFDx"}));

TEST(Utf16, ALoneSurrogateBecomesAReplacementCharacter)
{
    EXPECT_EQ(shell::toUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\uFFFD"
                                                                         "a");
    EXPECT_EQ(shell::toUtf8(u"a" + std::u16string(1, char16_t(0xDC00))), "a\uFFFD");
}
