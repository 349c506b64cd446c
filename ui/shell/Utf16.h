#pragma once

#include <string>
#include <string_view>

namespace shell {

// Both toolkits hold text as UTF-16; the core holds it as UTF-8. Malformed input becomes U+FFFD
// (a byte at a time from UTF-8, a lone surrogate from UTF-16), never an error.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

} // namespace shell
