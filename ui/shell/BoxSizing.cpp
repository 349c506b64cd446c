#include "BoxSizing.h"

namespace shell {

Rect usableArea(const Rect& screen, const Rect& desktop)
{
    const auto roomy = [](const Rect& area) { return area.width >= 320 && area.height >= 240; };
    if (roomy(screen))
        return screen;
    if (roomy(desktop))
        return desktop;
    return {0, 0, 640, 480};
}

int widestText(const Rect& area)
{
    return area.width / 2;
}

int tallestText(const Rect& area)
{
    return area.height * 2 / 3;
}

Point centredIn(const Rect& area, const Size& size)
{
    return {area.left + (area.width - size.width) / 2, area.top + (area.height - size.height) / 2};
}

} // namespace shell
