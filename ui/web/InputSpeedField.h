#pragma once

#include "SpeedField.h"

#include <emscripten/val.h>

// The exercise's speed field on the page's text input (Edit1).
class InputSpeedField final : public core::SpeedField {
public:
    explicit InputSpeedField(emscripten::val input);

    std::string text() const override;

private:
    emscripten::val input_;
};
