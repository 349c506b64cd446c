#include "ScreenWakeLock.h"

#include "Dom.h"

using emscripten::val;

ScreenWakeLock::ScreenWakeLock()
    : granted_([this](val sentinel) {
        requesting_ = false;
        // Let go at once where the words stopped while it was being asked for.
        if (wanted_)
            sentinel_ = std::move(sentinel);
        else
            sentinel.call<val>("release");
    })
    // Refused (no user gesture yet, a battery saver, a policy): the words run all the same.
    , refused_([this](val) { requesting_ = false; })
    , visibility_(web::dom::document(), "visibilitychange", [this](val) {
        if (wanted_ && web::dom::pageVisible())
            request();
    })
{
}

ScreenWakeLock::~ScreenWakeLock()
{
    release();
}

void ScreenWakeLock::hold()
{
    if (wanted_)
        return;
    wanted_ = true;
    request();
}

void ScreenWakeLock::release()
{
    wanted_ = false;
    if (!sentinel_.isNull()) {
        sentinel_.call<val>("release");
        sentinel_ = val::null();
    }
}

void ScreenWakeLock::request()
{
    const val wakeLock = val::global("navigator")["wakeLock"];
    // One request at a time, and none while a lock is held: two grants would leave one held.
    if (wakeLock.isUndefined() || requesting_ ||
        (!sentinel_.isNull() && !sentinel_["released"].as<bool>()))
        return;
    requesting_ = true;
    wakeLock.call<val>("request", val("screen"))
        .call<val>("then", granted_.function(), refused_.function());
}
