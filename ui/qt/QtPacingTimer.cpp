#include "QtPacingTimer.h"

PreciseTimerScheduler::PreciseTimerScheduler()
{
    timer_.setTimerType(Qt::PreciseTimer);
}

bool PreciseTimerScheduler::arm(std::chrono::milliseconds period)
{
    timer_.start(period);
    // QTimer stays inactive when the event dispatcher could not register a timer.
    return timer_.isActive();
}

void PreciseTimerScheduler::disarm()
{
    timer_.stop();
}

QtPacingTimer::QtPacingTimer(QObject* parent)
    : QObject(parent)
    , core::PacingTimer(static_cast<core::TimerScheduler&>(*this))
{
    connect(&timer_, &QTimer::timeout, this, &QtPacingTimer::timeout);
}

QtPacingTimer::~QtPacingTimer()
{
    setEnabled(false);
}
