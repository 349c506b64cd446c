#pragma once

#include <cstdint>

namespace core {

// A 24-bit colour, given by its red, green and blue components.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// The named inks the exercise prints its words in.
inline constexpr Colour clBlue{0, 0, 255};
inline constexpr Colour clRed{255, 0, 0};
inline constexpr Colour clWhite{255, 255, 255};
inline constexpr Colour clBlack{0, 0, 0};
inline constexpr Colour clGreen{0, 128, 0};
inline constexpr Colour clYellow{255, 255, 0};
inline constexpr Colour clGray{128, 128, 128};

} // namespace core
