// The program's application object with a handler that is idle or never returns, for
// TerminationTest to signal. It says on standard output when it is ready to be signalled, and
// whether its event loop was left.
//
// Usage: termination_probe idle|busy

#include "Application.h"
#include "FailureHandling.h"

#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char* argv[])
{
    const bool busy = argc > 1 && std::strcmp(argv[1], "busy") == 0;
    Application::useQtEventDispatcher();
    Application application(argc, argv);
    QTimer::singleShot(0, &application, [busy] {
        runHandler([busy] {
            std::puts(busy ? "busy" : "ready");
            std::fflush(stdout);
            while (busy)
                std::this_thread::sleep_for(std::chrono::hours(1));
        });
    });
    const int exitCode = application.exec();
    std::puts("left the event loop");
    return exitCode;
}
