#pragma once

#include "Geometry.h"

#include <cstddef>

namespace shell {

// Where a message box may stand: `screen`, the usable area of the box's screen, unless the
// system reports that as empty or tiny (an X server whose only output has no mode reports
// 0 × 0); then `desktop`, the whole virtual desktop, or failing that a plain 640 × 480.
Rect usableArea(const Rect& screen, const Rect& desktop);

// A box's text wraps within half the usable width...
int widestText(const Rect& area);
// ...and scrolls where it is taller than two thirds of the usable height, which leaves room on
// the screen for the caption and the button.
int tallestText(const Rect& area);

// The place of a box of `size` centred on `area`.
Point centredIn(const Rect& area, const Size& size);

// A box's text view fitted to its text, every shell the same: as wide as the text's widest
// paragraph up to widestText() (naturalWidth() in MessageText.h), the text wrapped at that
// width into `lineCount` lines of `lineHeight` pixels, and the view as tall as the text, or,
// where that is more than `tallest` (tallestText()), as many whole lines as fit, one at the
// least, with a scroll bar. Sums that would overflow an int stop at the largest one.
struct TextFit {
    int textHeight;  // all the lines
    bool scrolls;    // taller than the view may be
    int shownHeight; // the view's
};
TextFit fitText(std::size_t lineCount, int lineHeight, int tallest);

// The lines a view of `viewHeight` pixels shows with its text scrolled by `offset` pixels: the
// first, at least partly in view, and how many are, at least partly; none past the last.
struct LinesInView {
    std::size_t first;
    std::size_t count;
};
LinesInView linesInView(double offset, int viewHeight, int lineHeight, std::size_t lineCount);

// How many whole lines a view of `viewHeight` pixels holds: a page to scroll by. One at the
// least.
int wholeLinesIn(int viewHeight, int lineHeight);

} // namespace shell
