#pragma once

#include "JsFunction.h"
#include "SpinnerRule.h"

#include <emscripten/val.h>

#include <memory>
#include <string_view>
#include <vector>

// The speed spinner beside the speed field: a spin button with an up and a down arrow, which
// steps by one between its bounds and writes its position into the field. Up and Down step
// from the field too. Clicks and taps on the arrows leave the focus where it was, as the
// desktop's arrows do. The page holds the spin button with its bounds and its two arrows, the
// classes "up" and "down" (PanelMarkup.h); this gives them their behaviour.
class UpDown {
public:
    UpDown(emscripten::val element, emscripten::val associate, shell::SpinnerRange range,
           int position);

    // Its callbacks in the page hold this object: it stays where it was made.
    UpDown(const UpDown&) = delete;
    UpDown& operator=(const UpDown&) = delete;

    int position() const { return position_; }
    void stepBy(int delta);

private:
    void takeOverArrow(std::string_view className, int delta);
    void onKeyDown(emscripten::val event);
    // Screen readers read a spin button's value: where its next step starts.
    void announceValue();

    emscripten::val element_;
    emscripten::val associate_;
    shell::SpinnerRange range_;
    int position_;
    std::vector<std::unique_ptr<web::EventListener>> listeners_;
};
