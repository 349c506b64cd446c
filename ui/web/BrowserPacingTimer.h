#pragma once

#include "JsFunction.h"
#include "PacingTimer.h"
#include "ScreenWakeLock.h"
#include "TimerGrid.h"

#include <functional>
#include <optional>

// Arms the browser's timeout for each due point of a grid fixed when armed (TimerGrid), keeps
// the screen on while armed, and lets due points pass that fell while the page was hidden.
class GridTimerScheduler : public core::TimerScheduler {
protected:
    explicit GridTimerScheduler(std::function<void()> tick);
    ~GridTimerScheduler() override;

private:
    bool arm(std::chrono::milliseconds period) override;
    void disarm() override;

    void onTimeout();
    void onVisibilityChange();
    void schedule();
    void cancel();

    std::function<void()> tick_;
    std::optional<web::TimerGrid> grid_;
    web::JsFunction timeout_;
    emscripten::val pending_ = emscripten::val::null();
    ScreenWakeLock wakeLock_;
    web::EventListener visibility_;
};

// The window's pacing timer: the exercise's timer rules on the browser's clock. The scheduler is
// a base listed before the rules, so it outlives them: the rules disarm a running timer as they
// go, and the scheduler is still there then.
class BrowserPacingTimer final : private GridTimerScheduler, public core::PacingTimer {
public:
    explicit BrowserPacingTimer(std::function<void()> tick);
};
