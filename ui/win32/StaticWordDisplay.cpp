/*
 * Keeps a label's font size and ink across repeated attach calls, rebuilding the font for each
 * resolution; the setters skip values already in place.
 */
#include "StaticWordDisplay.h"

#include "Win32Text.h"

void StaticWordDisplay::attach(HWND label, int dpi)
{
    label_ = label;
    dpi_ = dpi;
    const int points = points_ ? points_ : shell::wordFont.pointSize;
    // Zeroed so that setFontSize does not return early: 20 points kept from 96 dpi still need a
    // new font at 144.
    points_ = 0;
    setFontSize(points);
    if (inkFromSystem_)
        ink_ = GetSysColor(COLOR_WINDOWTEXT);
}

void StaticWordDisplay::setFontSize(int points)
{
    if (points == points_)
        return;
    points_ = points;
    GdiFont font(shell::wordFont, dpi_, points);
    SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), TRUE);
    font_ = std::move(font);
}

void StaticWordDisplay::setFontColour(core::Colour colour)
{
    const COLORREF ink = RGB(colour.red, colour.green, colour.blue);
    // Cleared before the early return, so that a later attach keeps even a colour equal to the
    // current ink.
    inkFromSystem_ = false;
    if (ink == ink_)
        return;
    ink_ = ink;
    InvalidateRect(label_, nullptr, TRUE);
}

void StaticWordDisplay::setText(std::string_view utf8Text)
{
    const std::wstring text = wideText(utf8Text);
    // Setting the same text again would only redraw it: nothing visible changes.
    if (windowText(label_) != text)
        SetWindowTextW(label_, text.c_str());
}
