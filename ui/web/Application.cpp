/*
 * Titles the page and, on a failed start, replaces the window's element with an alert paragraph.
 */
#include "Application.h"

#include "Dom.h"
#include "FormLayout.h"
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
    // As textContent, any markup in the message shows as plain characters.
    alert.set("textContent",
              web::dom::jsString(std::string(core::applicationTitle) + ": " + message));
    // In place of the window, which never comes.
    const val panel = web::dom::findById(shell::form::name);
    // Without the panel, the alert is still appended.
    if (!panel.isNull())
        panel.call<void>("remove");
    web::dom::document()["body"].call<void>("append", alert);
}
