/*
 * Each draw depends only on the clock reading's low 32 bits, the part that changes fastest.
 */
#include "TrialDraw.h"

#include "TrialTable.h"

namespace core {

int TrialDraw::draw()
{
    random_.reseed(static_cast<std::uint32_t>(clock_.reading()));
    trialNumber_ = static_cast<std::int32_t>(random_.below(trialCount));
    return trialNumber_;
}

} // namespace core
