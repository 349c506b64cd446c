#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view applicationTitle = "Ormiquanta";

// The instruction shown once at start-up. Each line is followed by a line break, the last one
// included; the spaces around the text are part of it.
inline constexpr std::array<std::string_view, 3> instructionLines{
    "              Ormiquanta v1            ",
    "  Называй цвет которым сделана надпись.",
    "З.Ы.   Это не так-то просто ",
};

// The instruction message as one text, each line ended by `lineBreak`.
std::string instructionMessage(std::string_view lineBreak);

// A failure's message as the error box shows it: with a full stop appended unless its last
// character is '.' or sorts before it (so "...value" becomes "...value." but "...)!" stays).
std::string errorBoxText(std::string_view failureMessage);

} // namespace core
