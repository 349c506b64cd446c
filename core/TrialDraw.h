#pragma once

#include "Clock.h"
#include "SeededRandom.h"

#include <cstdint>

namespace core {

// Picks the next trial at random. The generator is re-seeded from the clock before every draw,
// so the sequence is never the same from one run to the next.
class TrialDraw {
public:
    explicit TrialDraw(const Clock& clock)
        : clock_(clock)
    {
    }

    // Returns a trial number 0..9 and keeps it as the current one. Repeats are allowed.
    int draw();

    // 0 until the first draw, then the number the last draw gave.
    std::int32_t trialNumber() const { return trialNumber_; }

private:
    const Clock& clock_;
    SeededRandom random_;
    std::int32_t trialNumber_ = 0;
};

} // namespace core
