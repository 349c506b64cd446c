/*
 * Gives the steady clock's raw tick count, unrelated to calendar time.
 */
#include "SteadyClock.h"

#include <chrono>

namespace core {

std::uint64_t SteadyClock::reading() const
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace core
