#include "ScreenWakeLock.h"

#include "Dom.h"

using emscripten::val;

ScreenWakeLock::ScreenWakeLock()
    : granted_([this](val sentinel) {
        if (wanted_)
            sentinel_ = std::move(sentinel);
        else
            sentinel.call<val>("release");
    })
    // Refused (no user gesture yet, a battery saver, a policy): the words run all the same.
    , refused_([](val) {})
    , visibility_(web::dom::document(), "visibilitychange", [this](val) {
        if (wanted_ && web::dom::document()["visibilityState"].as<std::string>() == "visible")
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
    if (wakeLock.isUndefined() || (!sentinel_.isNull() && !sentinel_["released"].as<bool>()))
        return;
    wakeLock.call<val>("request", val("screen"))
        .call<val>("then", granted_.function(), refused_.function());
}
