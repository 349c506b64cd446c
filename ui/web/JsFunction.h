#pragma once

#include <emscripten/val.h>

#include <functional>

namespace web {

// A C++ function that JavaScript can call: an event's listener, a timeout's or a promise's
// callback. JavaScript holds a function that calls it until this object goes; whoever passed
// function() on takes it back first (removes the listener, clears the timeout), or, where that
// cannot be done (a promise's callbacks), keeps this object as long as the page.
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

    // What the functions JavaScript holds call: the body of the JsFunction numbered `number`.
    // A call after that JsFunction has gone is the caller's fault, and throws in JavaScript.
    static void call(unsigned number, emscripten::val argument);

private:
    JsFunction(std::function<void(emscripten::val)> body, bool takesArgument);

    // Those alive, newest first, and the numbers given so far: a number is never given twice,
    // so that a call after its JsFunction has gone finds no body rather than another's. Few
    // live at once (a window's listeners, a timeout, a request's two callbacks).
    static JsFunction* live_;
    static unsigned given_;

    std::function<void(emscripten::val)> body_;
    unsigned number_;
    JsFunction* next_;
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
