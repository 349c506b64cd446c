// Starts a program and waits, from outside it, for its window of a given title to be mapped on
// the X server; prints the milliseconds that took and the program's process id, and leaves the
// program running for the caller to measure and end.
//
// Usage: launch_until_mapped TITLE PROGRAM [ARGUMENTS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <unistd.h>

namespace {

std::string titleOf(Display* display, Window window)
{
    // Qt sets the UTF-8 _NET_WM_NAME and the legacy WM_NAME; either will do for a match.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        std::string title(name);
        XFree(name);
        return title;
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: launch_until_mapped TITLE PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("cannot open the display\n", stderr);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror("exec");
        _exit(127);
    }

    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && titleOf(display, event.xmap.window) == wanted) {
                const auto elapsed = std::chrono::steady_clock::now() - start;
                std::printf("%.1f %d\n", std::chrono::duration<double, std::milli>(elapsed).count(),
                            pid);
                return 0;
            }
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            std::fputs("the window did not map within 30 s\n", stderr);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval wait{0, 100'000};
        select(connection + 1, &readable, nullptr, nullptr, &wait);
    }
}
