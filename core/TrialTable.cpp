/*
 * Range-checked lookup that returns a reference into the constant table, so it stays valid for the
 * whole run.
 */
#include "TrialTable.h"

#include <stdexcept>
#include <string>

namespace core {

const Trial& trialAt(int trialNumber)
{
    if (trialNumber < 0 || trialNumber >= trialCount)
        throw std::out_of_range("trial number " + std::to_string(trialNumber) + " is not 0..9");
    return trialTable[static_cast<std::size_t>(trialNumber)];
}

} // namespace core
