#include "CanvasTextMeasure.h"

#include "Dom.h"
#include "Utf16.h"

#include <string>

using emscripten::val;

CanvasTextMeasure::CanvasTextMeasure(const val& element)
    : context_(web::dom::create("canvas").call<val>("getContext", val("2d")))
{
    const val style = web::dom::computedStyle(element);
    context_.set("font", style["fontStyle"].as<std::string>() + " " +
                             style["fontWeight"].as<std::string>() + " " +
                             style["fontSize"].as<std::string>() + " " +
                             style["fontFamily"].as<std::string>());
}

double CanvasTextMeasure::width(std::u16string_view text) const
{
    return context_.call<val>("measureText", web::dom::jsString(text))["width"].as<double>();
}

double CanvasTextMeasure::advance(std::u16string_view character) const
{
    // One key for one character: its one code unit, or its pair side by side.
    const char32_t key = character.size() == 2 ? (char32_t{character[0]} << 16) | character[1]
                                               : char32_t{character[0]};
    const auto known = advances_.find(key);
    if (known != advances_.end())
        return known->second;
    return advances_[key] = width(character);
}

std::size_t CanvasTextMeasure::fittingLength(std::u16string_view piece, int width) const
{
    std::size_t fit = 0;
    double total = 0;
    while (fit < piece.size()) {
        const std::size_t length = shell::isHighSurrogate(piece[fit]) && fit + 1 < piece.size() &&
                                           shell::isLowSurrogate(piece[fit + 1])
                                       ? 2
                                       : 1;
        total += advance(piece.substr(fit, length));
        if (total > width)
            break;
        fit += length;
    }
    // Added up, kerning and joined scripts can come out narrower than the line drawn whole.
    while (fit > 0 && this->width(piece.substr(0, fit)) > width)
        fit -= fit > 1 && shell::isLowSurrogate(piece[fit - 1]) &&
                       shell::isHighSurrogate(piece[fit - 2])
                   ? 2
                   : 1;
    return fit;
}
