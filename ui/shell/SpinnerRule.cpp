/*
 * Turns typed text and a step into a position, clamping both the start and the result.
 */
#include "SpinnerRule.h"

#include "IntegerConversion.h"

#include <algorithm>

namespace shell {

int stepStart(std::string_view typedText, int position, SpinnerRange range)
{
    try {
        return std::clamp(core::toInteger(typedText), range.minimum, range.maximum);
    } catch (const core::ConversionError&) {
        return std::clamp(position, range.minimum, range.maximum);
    }
}

int stepped(std::string_view typedText, int position, SpinnerRange range, int delta)
{
    // Added as long long, so no delta overflows before the clamp: in 1..5, typed 9 and -1 give 4.
    const long long next = static_cast<long long>(stepStart(typedText, position, range)) + delta;
    return static_cast<int>(std::clamp<long long>(next, range.minimum, range.maximum));
}

} // namespace shell
