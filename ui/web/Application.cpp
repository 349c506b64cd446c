#include "Application.h"

#include "Dom.h"
#include "Messages.h"

using emscripten::val;

Application::Application()
{
    web::dom::document().set("title", web::dom::jsString(core::applicationTitle));
}

void Application::showStartupFailure(const char* message)
{
    val alert = web::dom::create("p", {}, "startup-failure");
    web::dom::setAttribute(alert, "role", "alert");
    alert.set("textContent",
              web::dom::jsString(std::string(core::applicationTitle) + ": " + message));
    web::dom::document()["body"].call<void>("append", alert);
}
