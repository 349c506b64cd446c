/*
 * Thin free functions over the browser's global objects: they build and find elements, write
 * attributes and styles, and turn numbers into CSS text and back. Nothing is cached here; globals
 * are fetched again on each call, so sizes and visibility are those of the moment of asking.
 */
#include "Dom.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace web::dom {

using emscripten::val;

val document()
{
    return val::global("document");
}

val window()
{
    return val::global("window");
}

val create(const char* tag, std::string_view id, std::string_view className)
{
    val element = document().call<val>("createElement", val(tag));
    if (!id.empty())
        element.set("id", jsString(id));
    if (!className.empty())
        element.set("className", jsString(className));
    return element;
}

val findById(std::string_view id)
{
    return document().call<val>("getElementById", jsString(id));
}

val byId(std::string_view id)
{
    val element = findById(id);
    if (element.isNull())
        throw std::runtime_error("the page has no element \"" + std::string(id) + "\"");
    return element;
}

val jsString(std::string_view utf8)
{
    return val(std::string(utf8));
}

val jsString(std::u16string_view utf16)
{
    return val(std::u16string(utf16));
}

std::u16string utf16(const val& jsString)
{
    return jsString.as<std::u16string>();
}

void setAttribute(const val& element, const char* name, std::string_view value)
{
    element.call<void>("setAttribute", val(name), jsString(value));
}

void setStyle(const val& element, const char* property, const std::string& value)
{
    // Sets a property of the style object, so names are in script form ("fontSize"); custom
    // properties need setProperty instead.
    element["style"].set(property, val(value));
}

void setStyleProperty(const val& element, const char* name, const std::string& value)
{
    element["style"].call<void>("setProperty", val(name), val(value));
}

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string decimal(double number)
{
    // Rounding once, before the split, lets a carry reach the whole part: 1.99996 becomes 20000,
    // giving "2.0000".
    const long long tenThousandths = std::llround(number * 10'000);
    const long long whole = tenThousandths / 10'000;
    const long long fraction = std::llabs(tenThousandths % 10'000);
    std::string digits = std::to_string(fraction);
    // The fraction is below 10,000, so it has at most four digits and the count cannot wrap; 500
    // becomes "0500".
    digits.insert(0, 4 - digits.size(), '0');
    // Integer division drops the sign when the whole part is zero: -0.05 gives -500, whole 0,
    // hence "-0.0500".
    return (tenThousandths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + digits;
}

double parseNumber(const val& cssText)
{
    // Text with no leading number, such as "normal", gives NaN.
    return val::global("parseFloat")(cssText).as<double>();
}

double now()
{
    return val::global("performance").call<double>("now");
}

bool coarsePointer()
{
    return window().call<val>("matchMedia", val("(pointer: coarse)"))["matches"].as<bool>();
}

bool pageVisible()
{
    return document()["visibilityState"].as<std::string>() == "visible";
}

shell::Size viewportSize()
{
    const val root = document()["documentElement"];
    return {root["clientWidth"].as<int>(), root["clientHeight"].as<int>()};
}

val computedStyle(const val& element)
{
    return window().call<val>("getComputedStyle", element);
}

} // namespace web::dom
