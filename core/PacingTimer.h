#pragma once

#include <cstdint>

namespace core {

// The timer that sets the pace of the words, as the Start procedure sees it.
//  - Setting the period it already has does nothing, so a running period keeps its phase.
//  - Setting another period restarts a full period at once, if enabled and the period is not 0.
//  - Enabling a disabled timer starts a full period; enabling an enabled one does nothing.
//  - A period of 0 gives no ticks.
class PacingTimer {
public:
    virtual ~PacingTimer() = default;
    virtual void setPeriod(std::uint32_t milliseconds) = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace core
