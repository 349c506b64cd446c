#pragma once

#include "GdiFont.h"
#include "WordDisplay.h"

#include <windows.h>

// Shows the exercise's words on a static control: the text as its window text (which also names
// it to a screen reader), the size through a font of its own and the ink through the colour its
// parent gives it when asked (WM_CTLCOLORSTATIC), on the window's face colour.
class StaticWordDisplay final : public core::WordDisplay {
public:
    // `dpi` sizes the font; call again when the screen's resolution changes.
    void attach(HWND label, int dpi);

    void setFontSize(int points) override;
    void setFontColour(core::Colour colour) override;
    void setText(std::string_view utf8Text) override;

    COLORREF ink() const { return ink_; }

private:
    HWND label_ = nullptr;
    int dpi_ = 96;
    int points_ = 0;
    GdiFont font_;
    COLORREF ink_ = 0;
    bool inkFromSystem_ = true; // the window text colour until the first word
};
