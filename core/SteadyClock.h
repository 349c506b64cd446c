#pragma once

#include "Clock.h"

namespace core {

// Reads std::chrono::steady_clock in its native ticks (nanoseconds on Linux), so that two
// readings a few microseconds apart still differ.
class SteadyClock final : public Clock {
public:
    std::uint64_t reading() const override;
};

} // namespace core
