#pragma once

#include "Geometry.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

// The few DOM operations the shell uses, over emscripten::val.
namespace web::dom {

emscripten::val document();
emscripten::val window();

// A new element; `id` and `className` are set when given.
emscripten::val create(const char* tag, std::string_view id = {}, std::string_view className = {});
// The page's element of this id, or null.
emscripten::val findById(std::string_view id);
// The page's element of this id; a page without it is not this program's page
// (std::runtime_error).
emscripten::val byId(std::string_view id);

// JavaScript strings from UTF-8 and UTF-16 text, and back to UTF-16, every code unit kept.
emscripten::val jsString(std::string_view utf8);
emscripten::val jsString(std::u16string_view utf16);
std::u16string utf16(const emscripten::val& jsString);

void setAttribute(const emscripten::val& element, const char* name, std::string_view value);
void setStyle(const emscripten::val& element, const char* property, const std::string& value);
// A custom property (`--name`) in the element's own style.
void setStyleProperty(const emscripten::val& element, const char* name, const std::string& value);
// `pixels` as a CSS length.
std::string px(int pixels);
// `number` as CSS writes it, to four decimals (printf's floating point would double the size of
// the program for this alone).
std::string decimal(double number);
// A number in CSS text ("13.3333px" gives 13.3333).
double parseNumber(const emscripten::val& cssText);

// performance.now(): milliseconds since the page began, to a fraction of a millisecond.
double now();

// Whether the main pointer is a finger: a phone's or a tablet's screen.
bool coarsePointer();

// Whether the page is in front: not in a background tab, not minimised.
bool pageVisible();

// The layout viewport, in CSS pixels. Not innerWidth: a phone widens that to a page too wide
// for it.
shell::Size viewportSize();

// The style the browser computed for `element`.
emscripten::val computedStyle(const emscripten::val& element);

} // namespace web::dom
