#include "ScreenWakeLock.h"

#include "Dom.h"

#include <utility>

using emscripten::val;

// What the browser's answers reach, and the callbacks they come to. Shared by the lock and, while
// a request is pending, by itself: an answer never finds its callbacks gone.
struct ScreenWakeLock::Requests {
    bool wanted = false;
    bool pending = false;
    val sentinel = val::null();
    std::shared_ptr<Requests> keptForTheAnswer;
    std::unique_ptr<web::JsFunction> granted;
    std::unique_ptr<web::JsFunction> refused;

    void request(const std::shared_ptr<Requests>& self);
    void release();
    void answered();
};

namespace {

// A request's object let go after its answer, once that answer's callback has returned: a
// callback cannot free itself while it runs. The next answer, of any lock, frees it.
std::shared_ptr<void>& answeredLast()
{
    static std::shared_ptr<void> requests;
    return requests;
}

} // namespace

void ScreenWakeLock::Requests::request(const std::shared_ptr<Requests>& self)
{
    const val wakeLock = val::global("navigator")["wakeLock"];
    // One request at a time, and none while a lock is held: two grants would leave one held.
    if (wakeLock.isUndefined() || pending ||
        (!sentinel.isNull() && !sentinel["released"].as<bool>()))
        return;
    pending = true;
    keptForTheAnswer = self;
    wakeLock.call<val>("request", val("screen"))
        .call<val>("then", granted->function(), refused->function());
}

void ScreenWakeLock::Requests::release()
{
    wanted = false;
    if (!sentinel.isNull()) {
        sentinel.call<val>("release");
        sentinel = val::null();
    }
}

void ScreenWakeLock::Requests::answered()
{
    pending = false;
    answeredLast() = std::move(keptForTheAnswer);
}

ScreenWakeLock::ScreenWakeLock()
    : requests_(std::make_shared<Requests>())
    , visibility_(web::dom::document(), "visibilitychange", [this](val) {
        if (requests_->wanted && web::dom::pageVisible())
            requests_->request(requests_);
    })
{
    Requests* requests = requests_.get();
    requests->granted = std::make_unique<web::JsFunction>([requests](val sentinel) {
        // Let go at once where the words stopped while it was being asked for, or the lock
        // has gone.
        if (requests->wanted)
            requests->sentinel = std::move(sentinel);
        else
            sentinel.call<val>("release");
        requests->answered();
    });
    // Refused (no user gesture yet, a battery saver, a policy): the words run all the same.
    requests->refused =
        std::make_unique<web::JsFunction>([requests](val) { requests->answered(); });
}

ScreenWakeLock::~ScreenWakeLock()
{
    requests_->release();
}

void ScreenWakeLock::hold()
{
    if (requests_->wanted)
        return;
    requests_->wanted = true;
    requests_->request(requests_);
}

void ScreenWakeLock::release()
{
    requests_->release();
}
