#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <thread>

class QSocketNotifier;

// Ends the program as if its window had been closed, with exit code 0, when the session asks
// it to (SIGTERM at logout, SIGINT from a terminal, SIGHUP when the terminal goes away).
// The signal handler only writes a byte to a pipe; the event loop does the rest. Should the
// event loop be busy (with a huge pasted text, say), a watchdog thread ends the program itself
// soon after, still with exit code 0: the session's request is never left unanswered.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    static constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};

    static void onSignal(int signalNumber);
    static void watch();
    void quit();

    QSocketNotifier* notifier_ = nullptr;
    std::thread watchdog_;
    std::array<struct sigaction, handledSignals.size()> previousActions_{};
};
