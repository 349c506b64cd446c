/*
 * Takes the smaller of the two side ratios as the scale.
 */
#include "PanelFit.h"

#include <algorithm>

namespace web {

double panelScale(shell::Size panel, shell::Size viewport, bool fillScreen)
{
    if (panel.width <= 0 || panel.height <= 0 || viewport.width <= 0 || viewport.height <= 0)
        return 1.0;
    // A 400x300 panel in 800x450 gives min(2, 1.5) = 1.5.
    const double fit = std::min(static_cast<double>(viewport.width) / panel.width,
                                static_cast<double>(viewport.height) / panel.height);
    return fillScreen ? fit : std::min(1.0, fit);
}

} // namespace web
