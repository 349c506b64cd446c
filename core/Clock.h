#pragma once

#include <cstdint>

namespace core {

// A free-running high-resolution counter; the draw seeds its generator from it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t reading() const = 0;
};

} // namespace core
