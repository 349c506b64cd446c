#include "GridTimerScheduler.h"

#include "Dom.h"

using emscripten::val;

GridTimerScheduler::GridTimerScheduler(std::function<void()> tick)
    : tick_(std::move(tick))
    , timeout_([this] { onTimeout(); })
{
    // Back in front, or thawed after the browser froze the page to save power.
    const auto backInFront = [this](val) { onBackInFront(); };
    listeners_.push_back(std::make_unique<web::EventListener>(web::dom::document(),
                                                              "visibilitychange", backInFront));
    listeners_.push_back(
        std::make_unique<web::EventListener>(web::dom::document(), "resume", backInFront));
    listeners_.push_back(
        std::make_unique<web::EventListener>(web::dom::window(), "pageshow", backInFront));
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
    // A period beyond the longest timeout comes from a speed of 7 or more: no word will come
    // for weeks, so the screen may sleep.
    if (static_cast<double>(period.count()) < web::TimerGrid::longestDelay)
        wakeLock_.hold();
    else
        wakeLock_.release();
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

void GridTimerScheduler::onBackInFront()
{
    if (!grid_ || !web::dom::pageVisible())
        return;
    // A slowed tab's timeout may be far off, and the due points missed while hidden or frozen
    // are not made up in a burst: the words go on at the grid's next due point.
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
