#pragma once

#include <string>

namespace core {

// The field where the user sets the speed. Its text is whatever was typed, not only 1..5.
class SpeedField {
public:
    virtual ~SpeedField() = default;
    virtual std::string text() const = 0; // UTF-8
};

} // namespace core
