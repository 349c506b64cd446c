/*
 * Typed text becomes a speed, then a period, set before enabling so a stopped timer starts
 * directly on it.
 */
#include "StartProcedure.h"

#include "IntegerConversion.h"
#include "PacePeriod.h"
#include "PacingTimer.h"
#include "SpeedField.h"

namespace core {

void runStart(const SpeedField& speedField, PacingTimer& timer)
{
    const std::int32_t speed = toInteger(speedField.text());
    timer.setPeriod(periodForSpeed(speed));
    timer.setEnabled(true);
}

} // namespace core
