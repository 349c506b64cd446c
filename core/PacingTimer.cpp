#include "PacingTimer.h"

#include <algorithm>

namespace core {

OutOfTimersError::OutOfTimersError()
    : std::runtime_error("Not enough timers available")
{
}

PacingTimer::PacingTimer(TimerScheduler& scheduler)
    : scheduler_(scheduler)
{
}

PacingTimer::~PacingTimer()
{
    if (armed_)
        scheduler_.disarm();
}

void PacingTimer::setPeriod(std::uint32_t milliseconds)
{
    if (milliseconds == period_)
        return;
    period_ = milliseconds;
    rearm();
}

void PacingTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    rearm();
}

void PacingTimer::rearm()
{
    if (armed_) {
        scheduler_.disarm();
        armed_ = false;
    }
    if (!enabled_ || period_ == 0)
        return;
    // Periods of 2^31 ms and more come from speeds above 6; capping them at the scheduler's
    // longest period (24.8 days) still gives no tick within any practical time.
    const auto period = std::min(std::chrono::milliseconds{period_}, TimerScheduler::maxPeriod);
    if (!scheduler_.arm(period))
        throw OutOfTimersError();
    armed_ = true;
}

} // namespace core
