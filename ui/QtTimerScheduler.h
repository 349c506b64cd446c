#pragma once

#include "TimerScheduler.h"

#include <QObject>
#include <QTimer>

// The system timer behind the pacing timer: a repeating QTimer of the precise kind, since the
// default coarse one may fire up to 5 % of the period late.
class QtTimerScheduler final : public QObject, public core::TimerScheduler {
    Q_OBJECT

public:
    explicit QtTimerScheduler(QObject* parent = nullptr);

    bool arm(std::chrono::milliseconds period, std::function<void()> onExpiry) override;
    void disarm() override;

private:
    QTimer timer_;
    std::function<void()> onExpiry_;
};
