#pragma once

#include "QtTimerScheduler.h"
#include "ScheduledPacingTimer.h"

#include <QObject>

// The window's pacing timer: the exercise's timer rules on a precise QTimer, with a signal per
// tick. Starts disabled, at 1000 ms.
class QtPacingTimer final : public QObject, public core::PacingTimer {
    Q_OBJECT

public:
    explicit QtPacingTimer(QObject* parent = nullptr);

    void setPeriod(std::uint32_t milliseconds) override { timer_.setPeriod(milliseconds); }
    void setEnabled(bool enabled) override { timer_.setEnabled(enabled); }

    std::uint32_t period() const { return timer_.period(); }
    bool isEnabled() const { return timer_.isEnabled(); }
    bool isRunning() const { return timer_.isRunning(); }

signals:
    void timeout();

private:
    QtTimerScheduler scheduler_;
    core::ScheduledPacingTimer timer_;
};
