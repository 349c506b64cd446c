#include "JsFunction.h"

#include <emscripten/bind.h>

#include <cstdio>
#include <utility>

namespace web {

namespace {

using emscripten::val;

// What JavaScript holds: embind gives it a handle of its own, whose call() runs the body.
class Callable {
public:
    explicit Callable(std::function<void(val)> body)
        : body_(std::move(body))
    {
    }

    // Every handler runs inside the window's failure net; this is the last guard, so that no
    // C++ exception ever unwinds into the browser's code.
    void call(val argument) const
    {
        try {
            body_(std::move(argument));
        } catch (...) {
            std::fputs("A failure escaped an event handler\n", stderr);
        }
    }

private:
    std::function<void(val)> body_;
};

// embind checks the number of arguments: a timeout calls with none, an event with one.
val boundFunction(const val& handle, bool takesArgument)
{
    return takesArgument ? handle["call"].call<val>("bind", handle)
                         : handle["call"].call<val>("bind", handle, val::undefined());
}

} // namespace

EMSCRIPTEN_BINDINGS(ormiquanta_callable)
{
    emscripten::class_<Callable>("OrmiquantaCallable").function("call", &Callable::call);
}

JsFunction::JsFunction(std::function<void(val)> body)
    : handle_(Callable(std::move(body)))
    , function_(boundFunction(handle_, true))
{
}

JsFunction::JsFunction(std::function<void()> body)
    : handle_(Callable([body = std::move(body)](val) { body(); }))
    , function_(boundFunction(handle_, false))
{
}

JsFunction::~JsFunction()
{
    handle_.call<void>("delete");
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
