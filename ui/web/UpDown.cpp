/*
 * Joins the page's spin button and text field into one control: clicks on the arrows and arrow
 * keys pressed in either element all end in stepBy. That works out the new position from the
 * field's present text, the last position and the range, then writes it back to the field. The
 * value told to screen readers is refreshed after a step and after typing.
 */
#include "UpDown.h"

#include "Dom.h"
#include "InputSpeedField.h"
#include "PanelMarkup.h"

#include <stdexcept>
#include <string>

using emscripten::val;

UpDown::UpDown(val element, val associate, shell::SpinnerRange range, int position)
    : element_(std::move(element))
    , associate_(std::move(associate))
    , range_(range)
    , position_(position)
{
    takeOverArrow(web::upArrowClass, 1);
    takeOverArrow(web::downArrowClass, -1);
    announceValue();

    // One handler serves both elements, since a key event goes to whichever has the focus.
    const auto onKeyDown = [this](val event) { this->onKeyDown(std::move(event)); };
    listeners_.push_back(std::make_unique<web::EventListener>(element_, "keydown", onKeyDown));
    listeners_.push_back(std::make_unique<web::EventListener>(associate_, "keydown", onKeyDown));
    // Typing changes where the next step starts, so the announced value follows it.
    listeners_.push_back(std::make_unique<web::EventListener>(associate_, "input",
                                                              [this](val) { announceValue(); }));
}

void UpDown::takeOverArrow(std::string_view className, int delta)
{
    const val button = element_.call<val>("querySelector", val("." + std::string(className)));
    if (button.isNull())
        throw std::runtime_error("the spinner has no arrow \"" + std::string(className) + "\"");
    // Keeps the focus where it is (the mouse's down event would move it to the arrow); the
    // click still comes, from a mouse and from a tap alike.
    listeners_.push_back(std::make_unique<web::EventListener>(
        button, "pointerdown", [](val event) { event.call<void>("preventDefault"); }));
    listeners_.push_back(std::make_unique<web::EventListener>(
        button, "click", [this, delta](val) { stepBy(delta); }));
}

void UpDown::stepBy(int delta)
{
    position_ = shell::stepped(InputSpeedField(associate_).text(), position_, range_, delta);
    associate_.set("value", val(std::to_string(position_)));
    // Setting the value from a program fires no "input" event, so the listener on the field does
    // not do this.
    announceValue();
}

void UpDown::onKeyDown(val event)
{
    const std::string key = event["key"].as<std::string>();
    if (key != "ArrowUp" && key != "ArrowDown")
        return;
    // The arrows step instead of moving the field's cursor or scrolling the page.
    event.call<void>("preventDefault");
    stepBy(key == "ArrowUp" ? 1 : -1);
}

void UpDown::announceValue()
{
    const int start = shell::stepStart(InputSpeedField(associate_).text(), position_, range_);
    web::dom::setAttribute(element_, "aria-valuenow", std::to_string(start));
}
