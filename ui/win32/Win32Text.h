#pragma once

#include "Utf16.h"

#include <windows.h>

#include <string>
#include <string_view>

// On Windows a wchar_t is a UTF-16 unit, so the shared shell's UTF-16 texts go to the W
// functions as they are.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring wideText(std::u16string_view text)
{
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

inline std::wstring wideText(std::string_view utf8)
{
    return wideText(shell::toUtf16(utf8));
}

inline std::u16string_view utf16View(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// A window's whole text, however long.
std::wstring windowText(HWND window);
