#pragma once

namespace core {

class TrialDraw;
class WordDisplay;

inline constexpr int wordFontSizePoints = 28;

// What the pacing timer does on every tick: puts one randomly drawn trial on the display.
void runTick(WordDisplay& display, TrialDraw& draw);

} // namespace core
