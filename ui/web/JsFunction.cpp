#include "JsFunction.h"

#include <emscripten/bind.h>

#include <cstdio>
#include <utility>

namespace web {

namespace {

using emscripten::val;

// embind checks the number of arguments: a timeout calls with none, an event with one.
val boundFunction(unsigned number, bool takesArgument)
{
    const val call = val::module_property("ormiquantaCall");
    return takesArgument ? call.call<val>("bind", val::null(), number)
                         : call.call<val>("bind", val::null(), number, val::undefined());
}

} // namespace

// JavaScript holds only a number, bound into a function of its own: embind then binds one plain
// function rather than a class with handles to objects, whose runtime would be a quarter of the
// page's script.
EMSCRIPTEN_BINDINGS(ormiquanta_call)
{
    emscripten::function("ormiquantaCall", &JsFunction::call);
}

JsFunction* JsFunction::live_ = nullptr;
unsigned JsFunction::given_ = 0;

void JsFunction::call(unsigned number, val argument)
{
    const JsFunction* function = live_;
    while (function && function->number_ != number)
        function = function->next_;
    if (!function)
        val::global("Error").new_(val("a C++ function called after it has gone")).throw_();
    // Every handler runs inside the window's failure net; this is the last guard, so that no
    // C++ exception ever unwinds into the browser's code.
    try {
        function->body_(std::move(argument));
    } catch (...) {
        std::fputs("A failure escaped an event handler\n", stderr);
    }
}

JsFunction::JsFunction(std::function<void(val)> body, bool takesArgument)
    : body_(std::move(body))
    , number_(++given_)
    , next_(live_)
    , function_(boundFunction(number_, takesArgument))
{
    live_ = this;
}

JsFunction::JsFunction(std::function<void(val)> body)
    : JsFunction(std::move(body), true)
{
}

JsFunction::JsFunction(std::function<void()> body)
    : JsFunction([body = std::move(body)](val) { body(); }, false)
{
}

JsFunction::~JsFunction()
{
    JsFunction** link = &live_;
    while (*link != this)
        link = &(*link)->next_;
    *link = next_;
}

EventListener::EventListener(val target, const char* type, std::function<void(val)> handler)
    : target_(std::move(target))
    , type_(type)
    , handler_(std::move(handler))
{
    target_.call<void>("addEventListener", val(type_), handler_.function());
}

EventListener::~EventListener()
{
    target_.call<void>("removeEventListener", val(type_), handler_.function());
}

} // namespace web
