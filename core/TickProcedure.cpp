/*
 * Turns one random draw into one displayed word.
 */
#include "TickProcedure.h"

#include "TrialDraw.h"
#include "TrialTable.h"
#include "WordDisplay.h"

namespace core {

void runTick(WordDisplay& display, TrialDraw& draw)
{
    display.setFontSize(wordFontSizePoints);
    const Trial& trial = trialAt(draw.draw());
    // Ink goes first, so the new word is not set under the previous ink.
    display.setFontColour(trial.ink);
    display.setText(trial.word);
}

} // namespace core
