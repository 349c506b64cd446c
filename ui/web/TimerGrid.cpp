#include "TimerGrid.h"

#include <algorithm>
#include <cmath>

namespace web {

TimerGrid::TimerGrid(double armedAt, double period)
    : armedAt_(armedAt)
    , period_(period)
{
}

double TimerGrid::nextDue() const
{
    return dueAt(next_);
}

bool TimerGrid::fire(double now)
{
    if (now < nextDue())
        return false;
    next_ = firstIndexAfter(now);
    return true;
}

void TimerGrid::skipMissed(double now)
{
    if (now >= nextDue())
        next_ = firstIndexAfter(now);
}

double TimerGrid::delayFrom(double now) const
{
    return std::clamp(std::ceil(nextDue() - now), 0.0, longestDelay);
}

// Each due point is computed from the start, never by adding periods up, so rounding errors
// do not accumulate into a drift.
double TimerGrid::dueAt(std::uint64_t index) const
{
    return armedAt_ + static_cast<double>(index) * period_;
}

std::uint64_t TimerGrid::firstIndexAfter(double now) const
{
    const double elapsed = std::max(0.0, (now - armedAt_) / period_);
    std::uint64_t index = std::max(next_ + 1, static_cast<std::uint64_t>(std::floor(elapsed)) + 1);
    // The division may round a due point just before `now` up to it, or the other way round.
    while (dueAt(index) <= now)
        ++index;
    while (index > next_ + 1 && dueAt(index - 1) > now)
        --index;
    return index;
}

} // namespace web
