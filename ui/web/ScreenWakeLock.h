#pragma once

#include "JsFunction.h"

#include <emscripten/val.h>

// Keeps the screen on while the words run, where the browser offers a wake lock. The browser
// lets the lock go whenever the page is hidden; it is asked for again when the page is back.
class ScreenWakeLock {
public:
    ScreenWakeLock();
    ~ScreenWakeLock();

    ScreenWakeLock(const ScreenWakeLock&) = delete;
    ScreenWakeLock& operator=(const ScreenWakeLock&) = delete;

    void hold();
    void release();

private:
    void request();

    bool wanted_ = false;
    emscripten::val sentinel_ = emscripten::val::null();
    web::JsFunction granted_;
    web::JsFunction refused_;
    web::EventListener visibility_;
};
