#pragma once

#include "Geometry.h"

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

} // namespace shell
