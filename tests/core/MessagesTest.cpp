/*
 * Checks the instruction message character for character and with either line break, then runs a
 * table of messages through the rule that decides whether an error box adds a full stop.
 */
#include "Messages.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <ostream>

TEST(InstructionMessage, IsTheThreeLinesToTheLastSpace)
{
    const std::string expected = "              Ormiquanta v1            \r"
                                 "  Называй цвет которым сделана надпись.\r"
                                 "З.Ы.   Это не так-то просто \r";
    EXPECT_EQ(core::instructionMessage("\r"), expected);
    // Counted in code points, since a Cyrillic letter takes two bytes in UTF-8: 40 + 40 + 29, each
    // line's break included.
    EXPECT_EQ(codePoints(core::instructionMessage("\r")).size(), 109u);
}

TEST(InstructionMessage, EndsEveryLineWithTheGivenBreak)
{
    const std::string text = core::instructionMessage("\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    // The last line ends with a break too, so three lines give three breaks.
    EXPECT_EQ(text.back(), '\n');
}

struct ErrorBoxCase {
    std::string message;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup when it prints a case.
void PrintTo(const ErrorBoxCase& c, std::ostream* os)
{
    *os << '"' << c.message << "\" shown as \"" << c.shown << '"';
}

class ErrorBoxText : public testing::TestWithParam<ErrorBoxCase> {};

// Only the last character decides: ')' (0x29) is below '.' (0x2E) and gains nothing, '4' (0x34) is
// above and gains a stop. Empty text stays empty.
TEST_P(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(core::errorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    testing::Values(ErrorBoxCase{"'abc' is not a valid integer value",
                                 "'abc' is not a valid integer value."},
                    ErrorBoxCase{"Not enough timers available", "Not enough timers available."},
                    ErrorBoxCase{"ends with a stop.", "ends with a stop."},
                    ErrorBoxCase{"ends with a dash -", "ends with a dash -"},    // '-' is below '.'
                    ErrorBoxCase{"ends with a slash /", "ends with a slash /."}, // '/' is above
                    ErrorBoxCase{"ends in a bracket)", "ends in a bracket)"},
                    ErrorBoxCase{"ends in a digit 4", "ends in a digit 4."},
                    ErrorBoxCase{"ends in Cyrillic Ё", "ends in Cyrillic Ё."},
                    ErrorBoxCase{"", ""}));
