#pragma once

#include "Geometry.h"
#include "Messages.h"

#include <array>
#include <optional>
#include <string_view>

namespace shell {

// The main window's stored layout, in pixels for a screen of 96 dots per inch, where the
// window's font has a text height of 13 pixels. Every shell builds the window from it.

struct FontSpec {
    std::string_view family;
    int pointSize;
    int pixelHeight; // at 96 dots per inch
    bool bold;
    bool cyrillic; // asks for the Cyrillic character set, not the default one
};

enum class ComponentKind { Bevel, Label, Button, Edit, UpDown };

struct Component {
    std::string_view name;
    ComponentKind kind;
    Rect rect;                       // relative to the client area
    std::string_view text;           // UTF-8; the caption or the initial text
    std::string_view accessibleName; // UTF-8; empty where the text names it
    std::string_view accessibleDescription;
    std::optional<int> tabOrder; // none for components that never take the focus
};

namespace form {

inline constexpr std::string_view name = "Form1";
inline constexpr std::string_view byline = " by Drevask";
inline constexpr std::string_view caption = core::Joined<core::applicationTitle, byline>::text;
// The window's place on the screen, in the screen's own pixels: never scaled.
inline constexpr Point position{355, 250};
inline constexpr Size clientSize{400, 297};
inline constexpr FontSpec font{"MS Sans Serif", 8, 11, false, false};
// The text height the layout was made for; other heights scale the layout by height / 13.
inline constexpr int designTextHeight = 13;
inline constexpr int designDpi = 96;

} // namespace form

inline constexpr FontSpec wordFont{"Arial", 28, 37, true, true};

// In creation order: later components lie above earlier ones.
inline constexpr std::array<Component, 6> components{{
    {"Bevel1", ComponentKind::Bevel, {8, 40, 385, 249}, "", "", "", std::nullopt},
    {"Label1",
     ComponentKind::Label,
     {9, 41, 383, 247},
     "",
     "Слово",
     "Назовите цвет, которым написано слово",
     std::nullopt},
    {"Label2", ComponentKind::Label, {22, 11, 48, 13}, "Скорость", "", "", std::nullopt},
    {"BitBtn1", ComponentKind::Button, {304, 8, 81, 25}, "Старт", "Старт", "", 0},
    {"Edit1", ComponentKind::Edit, {80, 8, 25, 21}, "3", "Скорость", "", 1},
    {"UpDown1", ComponentKind::UpDown, {105, 8, 16, 21}, "", "Изменение скорости", "", 2},
}};

// The name screen readers give the error box's stop icon, in every shell's box.
inline constexpr std::string_view errorIconName = "Ошибка";

// The speed spinner's range and its position at start-up, and its arrows' names.
namespace spinner {
inline constexpr int minimum = 1;
inline constexpr int maximum = 5;
inline constexpr int position = 3;
inline constexpr std::string_view upName = "Больше";
inline constexpr std::string_view downName = "Меньше";
} // namespace spinner

// The component named `name`, found while compiling: a name the layout does not have (a typo)
// is a compile error, never a failure at run time.
consteval const Component& component(std::string_view name)
{
    for (const Component& c : components)
        if (c.name == name)
            return c;
    throw "the layout has no component of this name";
}

// The components that take the keyboard focus, in tab order.
std::array<const Component*, 3> tabOrder();

// The window's font height for a screen of `dpi` dots per inch.
int fontPixelHeight(const FontSpec& font, int dpi);

// A laid-out rectangle for a window whose font turned out `textHeight` pixels high.
Rect scaled(const Rect& rect, int textHeight);
Size scaled(const Size& size, int textHeight);

} // namespace shell
