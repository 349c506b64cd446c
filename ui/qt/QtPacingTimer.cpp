#include "QtPacingTimer.h"

QtPacingTimer::QtPacingTimer(QObject* parent)
    : QObject(parent)
    , core::PacingTimer(static_cast<core::TimerScheduler&>(*this))
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtPacingTimer::timeout);
}

QtPacingTimer::~QtPacingTimer()
{
    // The rules disarm a running timer as they go, but they go after the QTimer: disarm it while
    // it is still there.
    setEnabled(false);
}

bool QtPacingTimer::arm(std::chrono::milliseconds period)
{
    timer_.start(period);
    // QTimer stays inactive when the event dispatcher could not register a timer.
    return timer_.isActive();
}

void QtPacingTimer::disarm()
{
    timer_.stop();
}
