#include "ElementWordDisplay.h"

#include "Dom.h"

#include <string>

using emscripten::val;

ElementWordDisplay::ElementWordDisplay(val element)
    : element_(std::move(element))
{
}

void ElementWordDisplay::setFontSize(int points)
{
    const std::string size = std::to_string(points) + "pt";
    if (element_["style"]["fontSize"].as<std::string>() != size)
        web::dom::setStyle(element_, "fontSize", size);
}

void ElementWordDisplay::setFontColour(core::Colour colour)
{
    web::dom::setStyle(element_, "color",
                       "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) +
                           ", " + std::to_string(colour.blue) + ")");
}

void ElementWordDisplay::setText(std::string_view utf8Text)
{
    // A new element for every word: the browser reports when each one is first painted
    // (Element Timing), which is how the pace is measured where the user sees it. Shipped on
    // purpose: the benchmark measures the very page users get, and the browser reports the
    // timing only to an observer that asks for it, so it costs nothing otherwise.
    val word = web::dom::create("span");
    web::dom::setAttribute(word, "elementtiming", "word");
    word.set("textContent", web::dom::jsString(utf8Text));
    element_.call<void>("replaceChildren", word);
    // A screen reader names the word display by the word it shows.
    web::dom::setAttribute(element_, "aria-label", utf8Text);
}
