/*
 * Lets tests compare text by code point number.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

// Decodes well-formed UTF-8 into code points, so that tests can check letters rather than bytes.
inline std::vector<char32_t> codePoints(std::string_view utf8)
{
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone decides the length, which is why the input must be well formed.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + static_cast<std::size_t>(length) > utf8.size())
            throw std::invalid_argument("truncated UTF-8");
        // For Ч, bytes D0 A7, the mask 0x1F leaves 0x10, and (0x10 << 6) | 0x27 is 0x427.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) |
                 (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        result.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return result;
}
