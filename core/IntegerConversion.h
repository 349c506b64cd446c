#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// Thrown when a text is not an integer; the message quotes the text exactly as it was given.
class ConversionError : public std::runtime_error {
public:
    // The message is quoteBefore, the text, then quoteAfter.
    static constexpr std::string_view quoteBefore = "'";
    static constexpr std::string_view quoteAfter = "' is not a valid integer value";

    explicit ConversionError(std::string_view text);

    // The text as given, every byte of it.
    const std::string& text() const { return text_; }
    // The whole message. what() holds the same, but as a C string it ends at a NUL in the text.
    std::string message() const;

private:
    std::string text_;
};

// Strict conversion of a whole text to a signed 32-bit integer:
//   leading spaces, an optional '+' or '-', then either decimal digits or one of the hexadecimal
//   prefixes "$", "x", "X", "0x", "0X" followed by hexadecimal digits, up to the end of the text.
// Anything else, or a value outside the signed 32-bit range, throws ConversionError.
std::int32_t toInteger(std::string_view text);

} // namespace core
