#pragma once

#include "WordDisplay.h"

#include <emscripten/val.h>

// The exercise's word display on the page's word element (Label1).
class ElementWordDisplay final : public core::WordDisplay {
public:
    explicit ElementWordDisplay(emscripten::val element);

    void setFontSize(int points) override;
    void setFontColour(core::Colour colour) override;
    void setText(std::string_view utf8Text) override;

private:
    emscripten::val element_;
};
