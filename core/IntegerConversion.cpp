/*
 * Parses typed text into a signed 32-bit integer in one left-to-right pass: spaces, sign, base
 * prefix, then digits. The magnitude builds up unsigned in 64 bits and takes its sign only at the
 * end. Every rejection throws ConversionError with the caller's full text, not the part still
 * unread.
 */
#include "IntegerConversion.h"

#include <optional>

namespace core {

namespace {

std::optional<unsigned> digitValue(char c, unsigned base)
{
    unsigned value = 0;
    if (c >= '0' && c <= '9')
        value = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned>(c - 'A' + 10);
    else
        return std::nullopt;
    // One check serves both bases: 'a' gives 10, which base 10 refuses and base 16 accepts.
    if (value >= base)
        return std::nullopt;
    return value;
}

// Length of the hexadecimal prefix that starts `text`, or 0 when there is none.
std::size_t hexPrefixLength(std::string_view text)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    return 0;
}

} // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(std::string(quoteBefore).append(text).append(quoteAfter))
    , text_(text)
{
}

std::string ConversionError::message() const
{
    return std::string(quoteBefore).append(text_).append(quoteAfter);
}

std::int32_t toInteger(std::string_view text)
{
    std::string_view rest = text;
    while (rest.starts_with(' '))
        rest.remove_prefix(1);

    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    unsigned base = 10;
    if (const std::size_t prefix = hexPrefixLength(rest); prefix != 0) {
        base = 16;
        rest.remove_prefix(prefix);
    }
    // Catches empty text, spaces only, and a bare sign or prefix such as "-" or "0x", which the
    // loop below would otherwise let through as 0.
    if (rest.empty())
        throw ConversionError(text);

    // The magnitude may reach 2^31 for the most negative value; stop as soon as it passes that.
    constexpr std::uint64_t limit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (const char c : rest) {
        const auto digit = digitValue(c, base);
        if (!digit)
            throw ConversionError(text);
        magnitude = magnitude * base + *digit;
        // Tested after each digit, so magnitude is at most 2^31 before the next multiply, and 2^31
        // * 16 + 15 fits in 64 bits.
        if (magnitude > limit)
            throw ConversionError(text);
    }
    // Only a minus sign may reach 2^31: "-2147483648" passes, "2147483648" and "$80000000" do not.
    if (!negative && magnitude == limit)
        throw ConversionError(text);

    // Two's-complement negation in unsigned arithmetic keeps -2^31 free of overflow.
    const auto bits =
        static_cast<std::uint32_t>(negative ? (~magnitude + 1) : magnitude) & 0xFFFFFFFFu;
    return static_cast<std::int32_t>(bits);
}

} // namespace core
