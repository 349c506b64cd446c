#pragma once

#include <string>
#include <string_view>

namespace web {

// The window's panel as the page carries it from the start: its markup and the styles that
// place and size each part from the stored layout. The browser lays the panel out while the
// program is still fetched and compiled; the program then takes it over by its elements' ids.
// Written into the page when the site is made, so that the page needs no inline style and no
// script to draw it.

// The elements the panel holds beside the layout's components, by which the program finds them:
// the larger target a finger may tap the speed field in, and the spinner's arrows (classes).
inline constexpr std::string_view fieldTargetId = "Edit1Target";
inline constexpr std::string_view upArrowClass = "up";
inline constexpr std::string_view downArrowClass = "down";

// The panel's elements, hidden (the class "loading") until the program has taken them over: a
// page whose program never runs shows no window that does nothing.
std::string panelMarkup();

// One rule per element: its place and size, and the fonts of the window and of the word.
std::string panelStyles();

// `text` as HTML text or a quoted attribute's value: it never becomes markup.
std::string escapedHtml(std::string_view text);

} // namespace web
