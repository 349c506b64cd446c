#include "BrowserPacingTimer.h"

#include "Dom.h"

using emscripten::val;

GridTimerScheduler::GridTimerScheduler(std::function<void()> tick)
    : tick_(std::move(tick))
    , timeout_([this] { onTimeout(); })
    , visibility_(web::dom::document(), "visibilitychange", [this](val) { onVisibilityChange(); })
{
}

GridTimerScheduler::~GridTimerScheduler()
{
    cancel();
}

bool GridTimerScheduler::arm(std::chrono::milliseconds period)
{
    cancel();
    grid_.emplace(web::dom::now(), static_cast<double>(period.count()));
    schedule();
    wakeLock_.hold();
    return true;
}

void GridTimerScheduler::disarm()
{
    cancel();
    grid_.reset();
    wakeLock_.release();
}

void GridTimerScheduler::onTimeout()
{
    pending_ = val::null();
    if (!grid_)
        return;
    const bool due = grid_->fire(web::dom::now());
    // The next timeout first: the tick may take a while, and the grid does not move for it.
    schedule();
    if (due)
        tick_();
}

void GridTimerScheduler::onVisibilityChange()
{
    if (!grid_ || web::dom::document()["visibilityState"].as<std::string>() != "visible")
        return;
    // Back in front: a slowed tab's timeout may be far off, and the due points missed while
    // hidden are not made up in a burst. The words go on at the grid's next due point.
    cancel();
    grid_->skipMissed(web::dom::now());
    schedule();
}

void GridTimerScheduler::schedule()
{
    pending_ = web::dom::window().call<val>("setTimeout", timeout_.function(),
                                            grid_->delayFrom(web::dom::now()));
}

void GridTimerScheduler::cancel()
{
    if (pending_.isNull())
        return;
    web::dom::window().call<void>("clearTimeout", pending_);
    pending_ = val::null();
}

BrowserPacingTimer::BrowserPacingTimer(std::function<void()> tick)
    : GridTimerScheduler(std::move(tick))
    , core::PacingTimer(static_cast<core::TimerScheduler&>(*this))
{
}
