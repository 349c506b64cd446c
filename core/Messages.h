#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace core {

// The program's name, spelled here only; every text that names it is built from it.
inline constexpr std::string_view applicationTitle = "Ormiquanta";

// A text joined at compile time from named parts.
template <const std::string_view&... parts> class Joined {
    static constexpr std::size_t length = (parts.size() + ...);
    static constexpr std::array<char, length> characters = [] {
        std::array<char, length> joined{};
        auto at = joined.begin();
        ((at = std::copy(parts.begin(), parts.end(), at)), ...);
        return joined;
    }();

public:
    static constexpr std::string_view text{characters.data(), length};
};

inline constexpr std::string_view instructionIndent = "              ";
inline constexpr std::string_view instructionVersion = " v1            ";

// The instruction shown once at start-up. Each line is followed by a line break, the last one
// included; the spaces around the text are part of it.
inline constexpr std::array<std::string_view, 3> instructionLines{
    Joined<instructionIndent, applicationTitle, instructionVersion>::text,
    "  Называй цвет которым сделана надпись.",
    "З.Ы.   Это не так-то просто ",
};

// The instruction message as one text, each line ended by `lineBreak`.
std::string instructionMessage(std::string_view lineBreak);

// A failure's message as the error box shows it: with a full stop appended unless its last
// character is '.' or sorts before it (so "...value" becomes "...value." but "...)!" stays).
std::string errorBoxText(std::string_view failureMessage);

} // namespace core
