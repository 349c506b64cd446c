#pragma once

#include "Geometry.h"

namespace web {

// How much a panel of `panel` CSS pixels is scaled to fit a viewport of `viewport`, keeping its
// proportions: never enlarged (the browser's zoom does that), shrunk on a smaller screen.
double panelScale(shell::Size panel, shell::Size viewport);

} // namespace web
