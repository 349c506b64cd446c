#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
int watchdogPipe[2] = {-1, -1};

// What the watchdog pipe carries: a signal came, or the program is ending by itself.
constexpr char signalled = 1;
constexpr char stopWatching = 0;

// How long the event loop has to end the program before the watchdog does.
constexpr std::chrono::milliseconds grace{700};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without the pipe the signals keep their default action
    if (::pipe2(watchdogPipe, O_CLOEXEC) != 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        return;
    }
    // The watchdog starts with the signals blocked, so that their handler never runs on it
    // but on the thread that the event loop runs on, whatever the kernel picks.
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signalNumber : handledSignals)
        sigaddset(&handled, signalNumber);
    sigset_t previousMask;
    ::pthread_sigmask(SIG_BLOCK, &handled, &previousMask);
    watchdog_ = std::thread(&TerminationSignals::watch);
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);

    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::quit);

    struct sigaction action {};
    action.sa_handler = &TerminationSignals::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(handledSignals); ++i)
        ::sigaction(handledSignals[i], &action, &previousActions_[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // Put back as they were, flags and mask included.
    for (std::size_t i = 0; i < std::size(handledSignals); ++i)
        ::sigaction(handledSignals[i], &previousActions_[i], nullptr);
    [[maybe_unused]] const auto written = ::write(watchdogPipe[1], &stopWatching, 1);
    watchdog_.join();
    for (int* end : {&signalPipe[0], &signalPipe[1], &watchdogPipe[0], &watchdogPipe[1]}) {
        ::close(*end);
        *end = -1;
    }
}

void TerminationSignals::watch()
{
    char byte = stopWatching;
    if (::read(watchdogPipe[0], &byte, 1) != 1 || byte == stopWatching)
        return;
    // A signal came: the event loop has a moment to end the program the ordinary way, which
    // stops this watch; if it is busy, the program ends here. Further signals change nothing.
    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd next{watchdogPipe[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&next, 1, static_cast<int>(left.count())) == 0)
            std::_Exit(0);
        if (::read(watchdogPipe[0], &byte, 1) == 1 && byte == stopWatching)
            return;
    }
}

void TerminationSignals::onSignal(int /*signalNumber*/)
{
    const int savedErrno = errno; // the interrupted code may be about to read it
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &signalled, 1);
    [[maybe_unused]] const auto watched = ::write(watchdogPipe[1], &signalled, 1);
    errno = savedErrno;
}

void TerminationSignals::quit()
{
    char buffer[16];
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    // Leaves every event loop, a modal box's included, so main() returns and the window goes.
    QCoreApplication::exit(0);
}
