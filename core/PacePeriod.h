#pragma once

#include <cstdint>

namespace core {

// Milliseconds between words for speed `speed`: (6 - speed) * 500, worked out in 32-bit
// two's-complement arithmetic. Speeds 1..5 give 2500..500 ms; 6 gives 0, which stops the ticks;
// higher speeds give negative products, i.e. periods of 2^31 ms and more once taken as unsigned.
constexpr std::uint32_t periodForSpeed(std::int32_t speed)
{
    // Unsigned arithmetic wraps exactly like two's complement, without signed-overflow UB.
    return (6u - static_cast<std::uint32_t>(speed)) * 500u;
}

} // namespace core
