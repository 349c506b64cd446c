#pragma once

#include "PacingTimer.h"

#include <QObject>
#include <QTimer>

// Arms a repeating QTimer of the precise kind (the default coarse one may fire up to 5 % of the
// period late).
class PreciseTimerScheduler : public core::TimerScheduler {
protected:
    PreciseTimerScheduler();

    QTimer timer_;

private:
    bool arm(std::chrono::milliseconds period) override;
    void disarm() override;
};

// The window's pacing timer: the exercise's timer rules on a precise QTimer, with a signal per
// tick. The scheduler is a base listed before the rules, so it is built first and goes last.
class QtPacingTimer final : public QObject,
                            private PreciseTimerScheduler,
                            public core::PacingTimer {
    Q_OBJECT

public:
    explicit QtPacingTimer(QObject* parent = nullptr);
    // Disarms a running timer while the whole object still stands: the rules' own destructor
    // would otherwise call into the scheduler, a sibling base, in the middle of destruction.
    ~QtPacingTimer() override;

signals:
    void timeout();
};
