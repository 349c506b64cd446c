#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace core {

// The system's repeating timer, reduced to what a pacing timer needs of it.
class TimerScheduler {
public:
    // The longest period a scheduler must honour (about 24.8 days).
    static constexpr std::chrono::milliseconds maxPeriod{INT32_MAX};

    virtual ~TimerScheduler() = default;

    // Calls `onExpiry` every `period` (1..maxPeriod ms) from now on, replacing any earlier
    // arming. Returns false when the system cannot supply a timer.
    virtual bool arm(std::chrono::milliseconds period, std::function<void()> onExpiry) = 0;
    virtual void disarm() = 0;
};

} // namespace core
