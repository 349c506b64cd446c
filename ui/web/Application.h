#pragma once

#include "JsFunction.h"

#include <memory>

// The page as the program's application object: its title, and what makes the hosted site
// work offline and installable.
class Application {
public:
    Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Says in the page, where the window would have been, that it could not be made.
    static void showStartupFailure(const char* message);

private:
    void registerServiceWorkerAfterLoad();
    static void registerServiceWorker();

    // The page's load, if it had not come yet at start (it comes once).
    std::unique_ptr<web::EventListener> loaded_;
};
