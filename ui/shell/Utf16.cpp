#include "Utf16.h"

namespace shell {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes the character at the start of `text`, setting `length` to the bytes it took.
char32_t decodeOne(std::string_view text, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t count = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 1, code = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2, code = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3, code = lead & 0x07, lowest = 0x10000;
    } else {
        return replacement;
    }
    if (text.size() <= count)
        return replacement;
    for (std::size_t i = 1; i <= count; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return replacement;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode's end are malformed.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return replacement;
    length = count + 1;
    return code;
}

// Calls `emit` with each character of `utf8` in turn, U+FFFD for each malformed byte.
template <typename Emit> void decode(std::string_view utf8, Emit&& emit)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            emit(static_cast<char32_t>(utf8[i++]));
            continue;
        }
        std::size_t length = 0;
        emit(decodeOne(utf8.substr(i), length));
        i += length;
    }
}

} // namespace

// Written into a buffer sized for the longest result, then cut: a text of megabytes is converted
// in one pass, with no growth check per character.
std::u16string toUtf16(std::string_view utf8)
{
    std::u16string result(utf8.size(), u'\0');
    char16_t* out = result.data();
    decode(utf8, [&out](char32_t code) {
        if (code < 0x10000) {
            *out++ = static_cast<char16_t>(code);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    });
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t length = 0;
    decode(utf8, [&length](char32_t code) { length += code < 0x10000 ? 1 : 2; });
    return length;
}

std::string toUtf8(std::u16string_view utf16)
{
    // At most three bytes a code unit: a pair's four bytes stand for its two units.
    std::string result(utf16.size() * 3, '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            continue;
        }
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = replacement;
        }
        if (code < 0x800) {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

} // namespace shell
