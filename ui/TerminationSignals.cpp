/*
 * Turns termination signals into a normal exit from the Qt event loops. The handler only writes a
 * byte to a pipe; a notifier on its read end then calls quit() from the event loop, outside signal
 * context.
 */
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without the pipe the signals keep their default action
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::quit);

    struct sigaction action {};
    action.sa_handler = &TerminationSignals::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // Default actions return before the pipe closes, so later signals do not reach a closed
    // descriptor.
    for (const int signalNumber : handledSignals)
        std::signal(signalNumber, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::onSignal(int /*signalNumber*/)
{
    const char byte = 1;
    // A full pipe fails the write instead of blocking; the bytes already there still wake the
    // notifier.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void TerminationSignals::quit()
{
    char buffer[16];
    // The pipe is non-blocking, so read() returns -1 once it is empty; signals already queued
    // share one exit.
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    // Leaves every event loop, a modal box's included, so main() returns and the window goes.
    QCoreApplication::exit(0);
}
