/*
 * Turns the browser's milliseconds into whole nanoseconds: 1.5 becomes 1500000.
 */
#include "PerformanceClock.h"

#include <emscripten/emscripten.h>

std::uint64_t PerformanceClock::reading() const
{
    return static_cast<std::uint64_t>(emscripten_get_now() * 1e6);
}
