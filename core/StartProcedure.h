#pragma once

namespace core {

class PacingTimer;
class SpeedField;

// What the Start button does: reads the speed, sets the period from it and enables the timer.
// A text that is not an integer throws ConversionError before anything of the timer changes.
void runStart(const SpeedField& speedField, PacingTimer& timer);

} // namespace core
