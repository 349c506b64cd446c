#include "CanvasTextMeasure.h"

#include "Dom.h"
#include "Utf16.h"

#include <string>

using emscripten::val;

namespace {

constexpr char32_t smallCharacters = 0x800;

// Latin, Greek and Cyrillic without their combining marks: drawn a character after another,
// a line of them is as wide as their advances added up, give or take the kerning of each pair.
// Other scripts join, reorder and combine their characters, and their lines are measured whole.
constexpr bool onlyKerns(char16_t c)
{
    return c < 0x0300 || (c >= 0x0370 && c < 0x0483) || (c >= 0x048A && c < 0x0530);
}

} // namespace

CanvasTextMeasure::CanvasTextMeasure(const val& element)
    : context_(web::dom::create("canvas").call<val>("getContext", val("2d")))
    , smallAdvances_(smallCharacters, -1.0)
{
    const val style = web::dom::computedStyle(element);
    context_.set("font", style["fontStyle"].as<std::string>() + " " +
                             style["fontWeight"].as<std::string>() + " " +
                             style["fontSize"].as<std::string>() + " " +
                             style["fontFamily"].as<std::string>());
    kerningMargin_ = web::dom::parseNumber(style["fontSize"]);
}

double CanvasTextMeasure::width(std::u16string_view text) const
{
    return context_.call<val>("measureText", web::dom::jsString(text))["width"].as<double>();
}

double CanvasTextMeasure::advance(std::u16string_view character) const
{
    if (character.size() == 1 && character[0] < smallCharacters) {
        double& known = smallAdvances_[character[0]];
        if (known < 0)
            known = width(character);
        return known;
    }
    // One key for one character: its one code unit, or its pair side by side.
    const char32_t key = character.size() == 2 ? (char32_t{character[0]} << 16) | character[1]
                                               : char32_t{character[0]};
    const auto found = advances_.find(key);
    if (found != advances_.end())
        return found->second;
    return advances_[key] = width(character);
}

double CanvasTextMeasure::lineWidth(std::u16string_view line) const
{
    std::u16string key(line);
    const auto found = lineWidths_.find(key);
    if (found != lineWidths_.end())
        return found->second;
    const double measured = width(line);
    lineWidths_.emplace(std::move(key), measured);
    return measured;
}

std::size_t CanvasTextMeasure::fittingLength(std::u16string_view piece, int width) const
{
    std::size_t fit = 0;
    double total = 0;
    bool kernsOnly = true;
    // The last space that fits, the advances added up through it, and whether the text up to it
    // only kerns.
    std::size_t lastSpace = std::u16string_view::npos;
    double throughSpace = 0;
    bool kernsOnlyThroughSpace = false;
    while (fit < piece.size()) {
        const std::size_t length = shell::isHighSurrogate(piece[fit]) && fit + 1 < piece.size() &&
                                           shell::isLowSurrogate(piece[fit + 1])
                                       ? 2
                                       : 1;
        total += advance(piece.substr(fit, length));
        if (total > width)
            break;
        kernsOnly = kernsOnly && length == 1 && onlyKerns(piece[fit]);
        if (piece[fit] == u' ') {
            lastSpace = fit;
            throughSpace = total;
            kernsOnlyThroughSpace = kernsOnly;
        }
        fit += length;
    }
    if (fit == piece.size() && kernsOnly && total + kerningMargin_ <= width)
        return fit;
    if (fit < piece.size() && piece[fit] != u' ' && lastSpace != std::u16string_view::npos &&
        kernsOnlyThroughSpace && throughSpace + kerningMargin_ <= width)
        return lastSpace + 1;
    // Added up, kerning and joined scripts can come out narrower than the line drawn whole.
    while (fit > 0 && lineWidth(piece.substr(0, fit)) > width)
        fit -= fit > 1 && shell::isLowSurrogate(piece[fit - 1]) &&
                       shell::isHighSurrogate(piece[fit - 2])
                   ? 2
                   : 1;
    return fit;
}
