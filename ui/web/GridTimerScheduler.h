#pragma once

#include "JsFunction.h"
#include "PacingTimer.h"
#include "ScreenWakeLock.h"
#include "TimerGrid.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The pacing timer's system timer in a browser: arms the browser's timeout for each due point of
// a grid fixed when armed (TimerGrid), keeps the screen on while words run, and lets due points
// pass that fell while the page was hidden or frozen.
class GridTimerScheduler final : public core::TimerScheduler {
public:
    explicit GridTimerScheduler(std::function<void()> tick);
    ~GridTimerScheduler() override;

    GridTimerScheduler(const GridTimerScheduler&) = delete;
    GridTimerScheduler& operator=(const GridTimerScheduler&) = delete;

    bool arm(std::chrono::milliseconds period) override;
    void disarm() override;

private:
    void onTimeout();
    void onBackInFront();
    void schedule();
    void cancel();

    std::function<void()> tick_;
    std::optional<web::TimerGrid> grid_;
    web::JsFunction timeout_;
    emscripten::val pending_ = emscripten::val::null();
    ScreenWakeLock wakeLock_;
    std::vector<std::unique_ptr<web::EventListener>> listeners_;
};
