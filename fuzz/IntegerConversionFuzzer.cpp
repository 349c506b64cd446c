// Checks the speed text conversion, and the period it leads to, against a second reading of the
// same rules written differently: find the pieces first, then let the standard library convert a
// digit string whose length has already been bounded.

#include "IntegerConversion.h"
#include "PacePeriod.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool isDigitOf(char c, int base)
{
    if (c >= '0' && c <= '9')
        return true;
    return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

std::optional<std::int32_t> reference(std::string_view text)
{
    const std::size_t firstNonSpace = text.find_first_not_of(' ');
    if (firstNonSpace == std::string_view::npos)
        return std::nullopt; // empty, or spaces only
    std::string_view rest = text.substr(firstNonSpace);

    bool negative = false;
    if (rest[0] == '+' || rest[0] == '-') {
        negative = rest[0] == '-';
        rest = rest.substr(1);
    }

    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.substr(0, prefix.size()) == prefix) {
            base = 16;
            rest = rest.substr(prefix.size());
            break;
        }
    }
    if (rest.empty())
        return std::nullopt;
    for (const char c : rest)
        if (!isDigitOf(c, base))
            return std::nullopt;

    // Leading zeros never matter; past that, more than 10 digits can only be out of range.
    const std::size_t firstNonZero = rest.find_first_not_of('0');
    const std::string_view significant =
        firstNonZero == std::string_view::npos ? std::string_view("0") : rest.substr(firstNonZero);
    if (significant.size() > 10)
        return std::nullopt;
    long long magnitude = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), magnitude, base);
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::uint32_t referencePeriod(std::int32_t speed)
{
    const long long product = (6LL - speed) * 500LL; // exact in 64 bits
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(product) % (1ULL << 32));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = reference(text);
    try {
        const std::int32_t value = core::toInteger(text);
        if (!expected || *expected != value)
            std::abort(); // accepted what the rules reject, or read the wrong value
        if (core::periodForSpeed(value) != referencePeriod(value))
            std::abort();
    } catch (const core::ConversionError& error) {
        if (expected)
            std::abort(); // rejected a valid integer
        if (error.what() != "'" + std::string(text) + "' is not a valid integer value" &&
            text.find('\0') == std::string_view::npos)
            std::abort();
    }
    return 0;
}
