#pragma once

#include <string>
#include <string_view>

namespace shell {

// Every toolkit holds text as UTF-16 (Qt, Windows, the browser's JavaScript); the core holds it
// as UTF-8. Malformed input becomes U+FFFD (a byte at a time from UTF-8, a lone surrogate from
// UTF-16), never an error.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
// The length toUtf16(utf8) has, without making it.
std::size_t utf16Length(std::string_view utf8);

// The halves of a character outside the Basic Multilingual Plane, which text is never cut between.
constexpr bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace shell
