#pragma once

// The page as the program's application object: its title. (What makes the hosted site work
// offline, its service worker, the page's start-up script registers once the page has loaded.)
class Application {
public:
    Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Says in the page, where the window would have been, that it could not be made.
    static void showStartupFailure(const char* message);
};
