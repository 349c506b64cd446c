#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// Thrown when a text is not an integer; the message quotes the text exactly as it was given.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Strict conversion of a whole text to a signed 32-bit integer:
//   leading spaces, an optional '+' or '-', then either decimal digits or one of the hexadecimal
//   prefixes "$", "x", "X", "0x", "0X" followed by hexadecimal digits, up to the end of the text.
// Anything else, or a value outside the signed 32-bit range, throws ConversionError.
std::int32_t toInteger(std::string_view text);

} // namespace core
