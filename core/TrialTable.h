#pragma once

#include "Colour.h"

#include <array>
#include <string_view>

namespace core {

// One stimulus: a colour word printed in an ink that is not the colour it names.
struct Trial {
    Colour ink;
    std::string_view word; // UTF-8, in capitals
};

inline constexpr int trialCount = 10;

// The draw picks a row by its number, so the order of the rows is part of the exercise.
// Rows 2 and 8 are the same on purpose: that pairing comes up twice as often.
inline constexpr std::array<Trial, trialCount> trialTable{{
    {clBlue, "ЧЕРНЫЙ"},
    {clRed, "ОРАНЖЕВЫЙ"},
    {clWhite, "СИНИЙ"},
    {clBlack, "ЗЕЛЁНЫЙ"},
    {clGreen, "БЕЛЫЙ"},
    {clBlue, "ЖЁЛТЫЙ"},
    {clYellow, "РОЗОВЫЙ"},
    {clBlack, "КРАСНЫЙ"},
    {clWhite, "СИНИЙ"},
    {clGray, "ЗЕЛЁНЫЙ"},
}};

// The trial of row `trialNumber`; throws std::out_of_range outside 0..9.
const Trial& trialAt(int trialNumber);

} // namespace core
