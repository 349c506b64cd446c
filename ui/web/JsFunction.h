#pragma once

#include <emscripten/val.h>

#include <functional>

namespace web {

// A C++ function that JavaScript can call: an event's listener, a timeout's or a promise's
// callback. JavaScript holds a handle to it until this object goes; whoever passed function()
// on must take it back first (remove the listener, clear the timeout).
class JsFunction {
public:
    // Called with the one argument JavaScript passes (an event, a promise's value).
    explicit JsFunction(std::function<void(emscripten::val)> body);
    // Called with no argument (a timeout).
    explicit JsFunction(std::function<void()> body);
    ~JsFunction();

    JsFunction(const JsFunction&) = delete;
    JsFunction& operator=(const JsFunction&) = delete;

    const emscripten::val& function() const { return function_; }

private:
    emscripten::val handle_;
    emscripten::val function_;
};

// A listener for `type` events on `target`, for as long as this object lives.
class EventListener {
public:
    EventListener(emscripten::val target, const char* type,
                  std::function<void(emscripten::val)> handler);
    ~EventListener();

    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

private:
    emscripten::val target_;
    const char* type_;
    JsFunction handler_;
};

} // namespace web
