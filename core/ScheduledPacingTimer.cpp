#include "ScheduledPacingTimer.h"

#include "TimerScheduler.h"

#include <algorithm>
#include <utility>

namespace core {

OutOfTimersError::OutOfTimersError()
    : std::runtime_error("Not enough timers available")
{
}

ScheduledPacingTimer::ScheduledPacingTimer(TimerScheduler& scheduler, std::function<void()> onTick)
    : scheduler_(scheduler)
    , onTick_(std::move(onTick))
{
}

ScheduledPacingTimer::~ScheduledPacingTimer()
{
    if (armed_)
        scheduler_.disarm();
}

void ScheduledPacingTimer::setPeriod(std::uint32_t milliseconds)
{
    if (milliseconds == period_)
        return;
    period_ = milliseconds;
    rearm();
}

void ScheduledPacingTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    rearm();
}

void ScheduledPacingTimer::rearm()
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
    if (!scheduler_.arm(period, onTick_))
        throw OutOfTimersError();
    armed_ = true;
}

} // namespace core
