#pragma once

#include "MessageText.h"

#include <emscripten/val.h>

#include <string>
#include <unordered_map>
#include <vector>

// Measures text in the font an element is drawn in, on a canvas that is never shown. Each
// character's advance is asked of the browser once; a line is then fitted by adding advances
// up, and checked as a whole, so that kerning and shaping never let it run past its width.
// Nothing is laid out in the page, whatever the length of the text.
class CanvasTextMeasure final : public shell::TextMeasure {
public:
    explicit CanvasTextMeasure(const emscripten::val& element);

    // How many characters of `piece` fit within `width`. Where the advances added up leave a
    // space clearly within the width, and the text up to it is of scripts that only kern, the
    // count ends after that space without the browser measuring the line: lines break after a
    // space in any case, and kerning alone never adds up to the margin left.
    std::size_t fittingLength(std::u16string_view piece, int width) const override;
    // The width of `text` drawn on one line, in CSS pixels.
    double width(std::u16string_view text) const;

private:
    double advance(std::u16string_view character) const;
    // The width of a line as fitted, measured once for each different line: a text pasted
    // over and over wraps into the same few lines.
    double lineWidth(std::u16string_view line) const;

    emscripten::val context_;
    // More than kerning adds to a line of those scripts: the font's size (a pair kerns by a
    // small fraction of it, and seldom outwards).
    double kerningMargin_ = 0;
    // Advances of the characters below U+0800, by code (negative until measured); others by key.
    mutable std::vector<double> smallAdvances_;
    mutable std::unordered_map<char32_t, double> advances_;
    mutable std::unordered_map<std::u16string, double> lineWidths_;
};
