#pragma once

#include <string_view>

namespace shell {

// The speed spinner steps by one between its bounds and stops at both ends. The speed field
// beside it takes any text: a step starts from the number typed there, kept within the bounds,
// when there is one, and otherwise from the spinner's own last position.
struct SpinnerRange {
    int minimum;
    int maximum;
};

// Where a step starts, given the field's text (UTF-8) and the spinner's last position.
int stepStart(std::string_view typedText, int position, SpinnerRange range);

// The position after a step of `delta` (1 up, -1 down).
int stepped(std::string_view typedText, int position, SpinnerRange range, int delta);

} // namespace shell
