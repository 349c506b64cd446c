#include "IntegerConversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

struct ConversionCase {
    std::string text;
    std::optional<std::int32_t> value; // nullopt: the conversion must fail
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class IntegerConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(IntegerConversion, AcceptsExactlyTheIntegerForms)
{
    const ConversionCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(core::toInteger(c.text), *c.value);
        return;
    }
    try {
        core::toInteger(c.text);
        FAIL() << "accepted";
    } catch (const core::ConversionError& error) {
        const std::string message = "'" + c.text + "' is not a valid integer value";
        EXPECT_EQ(error.message(), message); // every byte, a NUL included
        EXPECT_EQ(error.text(), c.text);
        // what() is a C string, so an embedded NUL ends it there.
        EXPECT_STREQ(error.what(), message.c_str());
    }
}

const ConversionCase conversionCases[] = {
    // Decimal, signs and leading spaces.
    {"3", 3},
    {"0", 0},
    {"007", 7},
    {" 4", 4},
    {"    4", 4},
    {"+4", 4},
    {"-4", -4},
    {"  -12", -12},
    {"-0", 0},
    // The signed 32-bit range and just past it.
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"00000000000000000000000000000005", 5},
    // Hexadecimal with every prefix, digits of either case, after an optional sign.
    {"$1F", 31},
    {"x1f", 31},
    {"X1F", 31},
    {"0x1f", 31},
    {"0XaB", 171},
    {"-$10", -16},
    {"+0x10", 16},
    {" $7FFFFFFF", 2147483647},
    {"-$80000000", INT32_MIN},
    {"$80000000", std::nullopt},
    {"$FFFFFFFF", std::nullopt},
    {"$100000000", std::nullopt},
    // Nothing, or not only a number.
    {"", std::nullopt},
    {" ", std::nullopt},
    {"   ", std::nullopt},
    {"4 ", std::nullopt},
    {"4x", std::nullopt},
    {"abc", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-0x", std::nullopt},
    {"+-4", std::nullopt},
    {"- 4", std::nullopt},
    {"4.0", std::nullopt},
    {"1e3", std::nullopt},
    {"$G", std::nullopt},
    {"0x$1", std::nullopt},
    {"$0x1", std::nullopt},
    {"$-1", std::nullopt},
    {"\t4", std::nullopt},
    {"\n4", std::nullopt},
    {"４", std::nullopt}, // fullwidth digit four
    {"٤", std::nullopt},  // Arabic-Indic digit four
    {"<b>4</b>", std::nullopt},
    {std::string("4\0", 2), std::nullopt},
};

// Named by position: the texts themselves hold spaces, signs and NULs that test names cannot.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerConversion, testing::ValuesIn(conversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(IntegerConversionMessage, QuotesTheTextAsTyped)
{
    EXPECT_STREQ(core::ConversionError("abc").what(), "'abc' is not a valid integer value");
    EXPECT_STREQ(core::ConversionError("").what(), "'' is not a valid integer value");
    EXPECT_STREQ(core::ConversionError(" 4 ").what(), "' 4 ' is not a valid integer value");
}
