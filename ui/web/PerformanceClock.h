#pragma once

#include "Clock.h"

// The page's own clock (performance.now()) in nanoseconds, as fine as the browser lets it be.
// Read straight rather than through std::chrono::steady_clock, whose failure path (a
// std::system_error with the C library's error texts and printf behind them) would cost the
// page several kilobytes for a failure the browser's clock never has.
class PerformanceClock final : public core::Clock {
public:
    std::uint64_t reading() const override;
};
