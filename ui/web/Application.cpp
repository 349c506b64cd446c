#include "Application.h"

#include "Dom.h"
#include "Messages.h"

#include <string>

using emscripten::val;

Application::Application()
{
    web::dom::document().set("title", web::dom::jsString(core::applicationTitle));
    registerServiceWorkerAfterLoad();
}

void Application::registerServiceWorkerAfterLoad()
{
    // Once the page has loaded: the worker's install fetches and checks every file of the site
    // again, which would compete with the page's own start for the machine.
    if (web::dom::document()["readyState"].as<std::string>() == "complete") {
        registerServiceWorker();
        return;
    }
    loaded_ = std::make_unique<web::EventListener>(web::dom::window(), "load",
                                                   [](val) { registerServiceWorker(); });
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
