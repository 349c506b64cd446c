#include "GdiFont.h"

#include "Win32Text.h"

#include <utility>

namespace {

// Faces that look like the layout's and cover Cyrillic wherever Windows (or Wine) is installed.
constexpr const wchar_t* standInFaces[] = {L"Microsoft Sans Serif", L"Tahoma", L"Arial"};

// What `measure` reads from the screen's device context with `font` selected into it.
template <typename Measure> auto onScreen(HFONT font, Measure measure)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const auto measured = measure(dc);
    // The previous font goes back before the release, as a font must not be deleted while still
    // selected.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return measured;
}

} // namespace

GdiFont::GdiFont(const shell::FontSpec& laidOut, int dpi, int pointSize)
    : font_(create(laidOut, dpi, pointSize, wideText(laidOut.family)))
{
}

GdiFont::GdiFont(const shell::FontSpec& laidOut, int dpi, std::wstring_view text)
    : GdiFont(laidOut, dpi)
{
    // The last face that can be had stays, should none show it all: it shows what it can.
    for (const wchar_t* face : standInFaces) {
        if (shows(text))
            return;
        *this = GdiFont();
        font_ = create(laidOut, dpi, 0, face);
    }
}

HFONT GdiFont::create(const shell::FontSpec& laidOut, int dpi, int pointSize,
                      std::wstring_view family)
{
    LOGFONTW description{};
    // A given point size replaces both sizes, its pixel height worked out at the design
    // resolution: 72 points make designDpi pixels.
    const shell::FontSpec sized{laidOut.family, pointSize ? pointSize : laidOut.pointSize,
                                pointSize ? MulDiv(pointSize, shell::form::designDpi, 72)
                                          : laidOut.pixelHeight,
                                laidOut.bold, laidOut.cyrillic};
    // Negative: the height of the characters, not of the cell, as point sizes are meant.
    description.lfHeight = -shell::fontPixelHeight(sized, dpi);
    description.lfWeight = laidOut.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = laidOut.cyrillic ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    // copy() adds no terminator: at most 31 characters go in, and the zeroed rest of the array
    // ends the name.
    family.copy(description.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&description);
}

GdiFont::GdiFont(const LOGFONTW& description)
    : font_(CreateFontIndirectW(&description))
{
}

GdiFont::~GdiFont()
{
    if (font_)
        DeleteObject(font_);
}

GdiFont::GdiFont(GdiFont&& other) noexcept
    : font_(std::exchange(other.font_, nullptr))
{
}

GdiFont& GdiFont::operator=(GdiFont&& other) noexcept
{
    // Moving onto itself would otherwise delete the font and keep its dead handle.
    if (this != &other) {
        if (font_)
            DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

bool GdiFont::shows(std::wstring_view text) const
{
    return onScreen(font_, [text](HDC dc) {
        std::wstring glyphs(text.size(), L'\0');
        const DWORD found =
            GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()),
                             reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
        // A character without a glyph is marked 0xFFFF, so a single one, or a failed call, makes
        // the answer false.
        return found != GDI_ERROR && glyphs.find(wchar_t(0xFFFF)) == std::wstring::npos;
    });
}

SIZE GdiFont::extent(std::wstring_view text) const
{
    return onScreen(font_, [text](HDC dc) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        return size;
    });
}

int GdiFont::textHeight() const
{
    return onScreen(font_, [](HDC dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // Ascent plus descent; the external leading between lines is not in it.
        return static_cast<int>(metrics.tmHeight);
    });
}
