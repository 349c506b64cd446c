#pragma once

#include "PacingTimer.h"

#include <functional>
#include <stdexcept>

namespace core {

class TimerScheduler;

// Thrown when the system has no timer left to give.
class OutOfTimersError : public std::runtime_error {
public:
    OutOfTimersError();
};

// The pacing timer's rules on top of a plain repeating scheduler.
class ScheduledPacingTimer final : public PacingTimer {
public:
    static constexpr std::uint32_t defaultPeriod = 1000;

    ScheduledPacingTimer(TimerScheduler& scheduler, std::function<void()> onTick);
    ~ScheduledPacingTimer() override;

    ScheduledPacingTimer(const ScheduledPacingTimer&) = delete;
    ScheduledPacingTimer& operator=(const ScheduledPacingTimer&) = delete;

    void setPeriod(std::uint32_t milliseconds) override;
    void setEnabled(bool enabled) override;

    std::uint32_t period() const { return period_; }
    bool isEnabled() const { return enabled_; }
    // Whether ticks are actually scheduled.
    bool isRunning() const { return armed_; }

private:
    // Throws OutOfTimersError when the scheduler cannot supply a timer; the flags stay as set.
    void rearm();

    TimerScheduler& scheduler_;
    std::function<void()> onTick_;
    std::uint32_t period_ = defaultPeriod;
    bool enabled_ = false;
    bool armed_ = false;
};

} // namespace core
