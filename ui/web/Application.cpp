#include "Application.h"

#include "Dom.h"
#include "Messages.h"

using emscripten::val;

Application::Application()
{
    web::dom::document().set("title", web::dom::text(core::applicationTitle));
    registerServiceWorker();
}

void Application::registerServiceWorker()
{
    // Only a page served over http(s) has one: the single file opened from disk runs as it is.
    const val serviceWorker = val::global("navigator")["serviceWorker"];
    const std::string protocol = val::global("location")["protocol"].as<std::string>();
    if (serviceWorker.isUndefined() || (protocol != "https:" && protocol != "http:"))
        return;
    serviceWorker.call<val>("register", val("sw.js"));
}

void Application::showStartupFailure(const char* message)
{
    val alert = web::dom::create("p", {}, "startup-failure");
    web::dom::setAttribute(alert, "role", "alert");
    alert.set("textContent", web::dom::text(std::string(core::applicationTitle) + ": " + message));
    web::dom::document()["body"].call<void>("append", alert);
}
