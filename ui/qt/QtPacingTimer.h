#pragma once

#include "PacingTimer.h"

#include <QObject>
#include <QTimer>

// The window's pacing timer: the exercise's timer rules on a repeating QTimer of the precise
// kind (the default coarse one may fire up to 5 % of the period late), with a signal per tick.
class QtPacingTimer final : public QObject, private core::TimerScheduler, public core::PacingTimer {
    Q_OBJECT

public:
    explicit QtPacingTimer(QObject* parent = nullptr);
    ~QtPacingTimer() override;

signals:
    void timeout();

private:
    bool arm(std::chrono::milliseconds period) override;
    void disarm() override;

    QTimer timer_;
};
