#pragma once

#include "FormLayout.h"

#include <windows.h>

#include <string_view>

// A font the program made, deleted with this object.
class GdiFont {
public:
    GdiFont() = default;
    // The layout's font for a screen of `dpi` dots per inch; `pointSize` overrides its size.
    GdiFont(const shell::FontSpec& laidOut, int dpi, int pointSize = 0);
    // The same, where the layout's face cannot show all of `text` (a bitmap face of one code
    // page, on a system of another), in a face of the same look that can.
    GdiFont(const shell::FontSpec& laidOut, int dpi, std::wstring_view text);
    explicit GdiFont(const LOGFONTW& description);
    ~GdiFont();

    GdiFont(GdiFont&& other) noexcept;
    GdiFont& operator=(GdiFont&& other) noexcept;

    HFONT handle() const { return font_; }
    // Whether the font has a glyph for every character of `text`.
    bool shows(std::wstring_view text) const;
    // The height of a line of text in this font, in pixels.
    int textHeight() const;
    // The size of `text` drawn in this font on a line, in pixels.
    SIZE extent(std::wstring_view text) const;

private:
    static HFONT create(const shell::FontSpec& laidOut, int dpi, int pointSize,
                        std::wstring_view family);

    HFONT font_ = nullptr;
};
