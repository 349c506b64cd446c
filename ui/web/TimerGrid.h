#pragma once

#include <cstdint>

namespace web {

// The due points of a repeating timer in a browser, on performance.now()'s clock (milliseconds):
// one every `period` from the moment it was armed. The browser's timeout takes whole
// milliseconds, may come a little early or late, and is slowed in a background tab; ticking on
// this grid keeps the pace regardless: no drift, no doubled or missed tick, and no burst of
// catch-up ticks when a slowed tab comes back to the front.
class TimerGrid {
public:
    // setTimeout's longest delay: a longer one wraps around and fires at once.
    static constexpr double longestDelay = 2147483647.0;

    TimerGrid(double armedAt, double period);

    double nextDue() const;

    // The browser's timeout came at `now`. True when a tick is due; the grid then moves on to
    // its first due point after `now`, passing over any that a slowed tab missed. False when
    // the timeout came early, and nothing moves.
    bool fire(double now);

    // Due points missed while the page was hidden are let go: the next is the first after `now`.
    void skipMissed(double now);

    // The delay to ask of setTimeout at `now` for the next due point: whole milliseconds,
    // rounded up (rounded down, the timeout would come early and be asked for again), within
    // 0..longestDelay (a farther due point is waited for in several timeouts).
    double delayFrom(double now) const;

private:
    double dueAt(std::uint64_t index) const;
    std::uint64_t firstIndexAfter(double now) const;

    double armedAt_;
    double period_;
    std::uint64_t next_ = 1;
};

} // namespace web
