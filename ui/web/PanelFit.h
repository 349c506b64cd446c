#pragma once

#include "Geometry.h"

namespace web {

// How much a panel of `panel` CSS pixels is scaled to fit a viewport of `viewport`, keeping its
// proportions. On a phone or tablet (`fillScreen`) it fills the screen's width or height,
// whichever comes first, growing as well as shrinking, so that the word grows with the screen;
// elsewhere it only shrinks to a smaller screen and the browser's zoom does the rest.
double panelScale(shell::Size panel, shell::Size viewport, bool fillScreen);

} // namespace web
