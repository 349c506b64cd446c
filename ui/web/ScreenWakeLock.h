#pragma once

#include "JsFunction.h"

#include <emscripten/val.h>

#include <memory>

// Keeps the screen on while the words run, where the browser offers a wake lock. The browser
// lets the lock go whenever the page is hidden; it is asked for again when the page is back.
// The browser's answer comes later, to callbacks a promise holds: they, and what they work on,
// stay until the answer has come, even where this object has gone by then (a lock granted to
// no one is let go at once).
class ScreenWakeLock {
public:
    ScreenWakeLock();
    ~ScreenWakeLock();

    ScreenWakeLock(const ScreenWakeLock&) = delete;
    ScreenWakeLock& operator=(const ScreenWakeLock&) = delete;

    void hold();
    void release();

private:
    struct Requests;

    std::shared_ptr<Requests> requests_;
    web::EventListener visibility_;
};
