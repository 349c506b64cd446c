#include "Application.h"

#include "Dom.h"
#include "Messages.h"

using emscripten::val;

Application::Application()
{
    web::dom::document().set("title", web::dom::jsString(core::applicationTitle));
    registerServiceWorker();
}

void Application::registerServiceWorker()
{
    // Only the site has one, the page that names its manifest; the single file runs as it is,
    // from disk or wherever it is served.
    const val serviceWorker = val::global("navigator")["serviceWorker"];
    const std::string protocol = val::global("location")["protocol"].as<std::string>();
    const val manifest = web::dom::document().call<val>("querySelector", val("link[rel=manifest]"));
    if (serviceWorker.isUndefined() || manifest.isNull() ||
        (protocol != "https:" && protocol != "http:"))
        return;
    serviceWorker.call<val>("register", val("sw.js"));
}

void Application::showStartupFailure(const char* message)
{
    val alert = web::dom::create("p", {}, "startup-failure");
    web::dom::setAttribute(alert, "role", "alert");
    alert.set("textContent",
              web::dom::jsString(std::string(core::applicationTitle) + ": " + message));
    web::dom::document()["body"].call<void>("append", alert);
}
