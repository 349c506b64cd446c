/*
 * Each request asks upDown() afresh; without a spinner the current value and the bounds are
 * invalid QVariants, and setting a value does nothing.
 */
#include "SpeedValueInterface.h"

#include "UpDown.h"

QVariant SpeedValueInterface::currentValue() const
{
    const UpDown* spinner = upDown();
    return spinner ? QVariant(spinner->nextStepStart()) : QVariant();
}

void SpeedValueInterface::setCurrentValue(const QVariant& value)
{
    // setValue keeps the number within the bounds and rewrites the line edit even when the
    // position stays the same.
    if (UpDown* spinner = upDown())
        spinner->setValue(value.toInt());
}

QVariant SpeedValueInterface::maximumValue() const
{
    const UpDown* spinner = upDown();
    return spinner ? QVariant(spinner->maximum()) : QVariant();
}

QVariant SpeedValueInterface::minimumValue() const
{
    const UpDown* spinner = upDown();
    return spinner ? QVariant(spinner->minimum()) : QVariant();
}

QVariant SpeedValueInterface::minimumStepSize() const
{
    return 1;
}
