#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace core {

// Thrown when the system has no timer left to give.
class OutOfTimersError : public std::runtime_error {
public:
    OutOfTimersError();
};

// The system's repeating timer, reduced to what the pacing timer needs of it. What an expiry
// does is the business of whoever supplies the timer: the pacing timer only arms and disarms it.
class TimerScheduler {
public:
    // The longest period a scheduler must honour (about 24.8 days).
    static constexpr std::chrono::milliseconds maxPeriod{INT32_MAX};

    virtual ~TimerScheduler() = default;

    // Expires every `period` (1..maxPeriod ms) from now on, replacing any earlier arming.
    // Returns false when the system cannot supply a timer.
    virtual bool arm(std::chrono::milliseconds period) = 0;
    virtual void disarm() = 0;
};

// The timer that sets the pace of the words, on a system timer. Starts disabled, at 1000 ms.
//  - Setting the period it already has does nothing, so a running period keeps its phase.
//  - Setting another period restarts a full period at once, if enabled and the period is not 0.
//  - Enabling a disabled timer starts a full period; enabling an enabled one does nothing.
//  - A period of 0 gives no ticks.
class PacingTimer {
public:
    static constexpr std::uint32_t defaultPeriod = 1000;

    explicit PacingTimer(TimerScheduler& scheduler);
    virtual ~PacingTimer();

    PacingTimer(const PacingTimer&) = delete;
    PacingTimer& operator=(const PacingTimer&) = delete;

    // Both throw OutOfTimersError when the system cannot supply a timer; the flags stay as set.
    void setPeriod(std::uint32_t milliseconds);
    void setEnabled(bool enabled);

    std::uint32_t period() const { return period_; }
    bool isEnabled() const { return enabled_; }
    // Whether ticks are actually scheduled.
    bool isRunning() const { return armed_; }

private:
    void rearm();

    TimerScheduler& scheduler_;
    std::uint32_t period_ = defaultPeriod;
    bool enabled_ = false;
    bool armed_ = false;
};

} // namespace core
