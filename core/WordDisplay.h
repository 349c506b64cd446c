#pragma once

#include "Colour.h"

#include <string_view>

namespace core {

// The surface that shows one word. Face, weight, alignment and background belong to the window's
// layout; the exercise only ever sets these three.
class WordDisplay {
public:
    virtual ~WordDisplay() = default;
    virtual void setFontSize(int points) = 0;
    virtual void setFontColour(Colour colour) = 0;
    virtual void setText(std::string_view utf8Text) = 0;
};

} // namespace core
