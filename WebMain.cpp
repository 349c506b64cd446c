#include "Application.h"
#include "Unit1.h"

#include <exception>

int main()
{
    try {
        // The page lives on after main returns: the browser's event loop runs the window.
        static Application application;
        static TForm1 Form1;
        Form1.show();
        return 0;
    } catch (const std::exception& failure) {
        // Only start-up can fail here (a page without the window's panel): every handler has
        // its own net.
        Application::showStartupFailure(failure.what());
        return 1;
    }
}
