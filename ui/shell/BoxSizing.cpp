#include "BoxSizing.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

TextFit fitText(std::size_t lineCount, int lineHeight, int tallest)
{
    const int line = std::max(1, lineHeight);
    const int lines = static_cast<int>(
        std::min<std::size_t>(lineCount, static_cast<std::size_t>(INT_MAX / line)));
    const int textHeight = lines * line;
    if (textHeight <= tallest)
        return {textHeight, false, textHeight};
    // Whole lines in view, so that none is cut at the bottom until scrolled to.
    return {textHeight, true, wholeLinesIn(tallest, line) * line};
}

LinesInView linesInView(double offset, int viewHeight, int lineHeight, std::size_t lineCount)
{
    const double line = std::max(1, lineHeight);
    const double top = std::max(0.0, offset);
    const double bottom = top + std::max(0, viewHeight);
    // In doubles: a huge text's pixels overflow an int, and its lines are exact in a double
    // (up to 2^53).
    const double count = static_cast<double>(lineCount);
    const double first = std::min(std::floor(top / line), count);
    const double end = std::min(std::ceil(bottom / line), count);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(std::max(0.0, end - first))};
}

int wholeLinesIn(int viewHeight, int lineHeight)
{
    return std::max(1, viewHeight / std::max(1, lineHeight));
}

} // namespace shell
