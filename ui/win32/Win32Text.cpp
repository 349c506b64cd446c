/*
 * Measures a window's text first, then copies it into a string.
 */
#include "Win32Text.h"

std::wstring windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The measured length can exceed the count copied, which sets the final size.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}
