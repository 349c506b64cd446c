#include "QtTimerScheduler.h"

QtTimerScheduler::QtTimerScheduler(QObject* parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onExpiry_)
            onExpiry_();
    });
}

bool QtTimerScheduler::arm(std::chrono::milliseconds period, std::function<void()> onExpiry)
{
    onExpiry_ = std::move(onExpiry);
    timer_.start(period);
    // QTimer stays inactive when the event dispatcher could not register a timer.
    return timer_.isActive();
}

void QtTimerScheduler::disarm()
{
    timer_.stop();
}
