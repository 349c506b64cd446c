#pragma once

#include "MessageText.h"

#include <emscripten/val.h>

#include <unordered_map>

// Measures text in the font an element is drawn in, on a canvas that is never shown. Each
// character's advance is asked of the browser once; a line is then fitted by adding advances
// up, and checked as a whole, so that kerning and shaping never let it run past its width.
// Nothing is laid out in the page, whatever the length of the text.
class CanvasTextMeasure final : public shell::TextMeasure {
public:
    explicit CanvasTextMeasure(const emscripten::val& element);

    std::size_t fittingLength(std::u16string_view piece, int width) const override;
    // The width of `text` drawn on one line, in CSS pixels.
    double width(std::u16string_view text) const;

private:
    double advance(std::u16string_view character) const;

    emscripten::val context_;
    mutable std::unordered_map<char32_t, double> advances_;
};
