/*
 * Passes each tick of the scheduler-driven timer on as a Qt signal.
 */
#include "QtPacingTimer.h"

QtPacingTimer::QtPacingTimer(QObject* parent)
    : QObject(parent)
    , timer_(scheduler_, [this] { emit timeout(); })
{
}
