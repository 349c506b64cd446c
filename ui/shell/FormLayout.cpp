/*
 * Gives the form's tab order and scales its design sizes to the actual dpi or text height,
 * rounding through mulDiv().
 */
#include "FormLayout.h"

namespace shell {

namespace {

// `value` × `numerator` / `denominator`, rounded half away from zero, as Windows' MulDiv does.
int mulDiv(int value, int numerator, int denominator)
{
    // Widened before multiplying, so that the product cannot overflow an int. Half goes away from
    // zero: -5 × 1 / 2 gives (-5 - 1) / 2 = -3.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

std::array<const Component*, 3> tabOrder()
{
    std::array<const Component*, 3> order{};
    // A position beyond 2 makes at() throw; one that no component claims stays null.
    for (const Component& c : components)
        if (c.tabOrder)
            order.at(static_cast<std::size_t>(*c.tabOrder)) = &c;
    return order;
}

int fontPixelHeight(const FontSpec& font, int dpi)
{
    return mulDiv(font.pixelHeight, dpi, form::designDpi);
}

Rect scaled(const Rect& rect, int textHeight)
{
    // Position and size round separately: at a ratio of 3 / 2, left 1 and width 1 both become 2,
    // so the right edge is 4, not 3.
    const auto scale = [textHeight](int value) {
        return mulDiv(value, textHeight, form::designTextHeight);
    };
    return {scale(rect.left), scale(rect.top), scale(rect.width), scale(rect.height)};
}

Size scaled(const Size& size, int textHeight)
{
    const Rect rect = scaled(Rect{0, 0, size.width, size.height}, textHeight);
    return {rect.width, rect.height};
}

} // namespace shell
