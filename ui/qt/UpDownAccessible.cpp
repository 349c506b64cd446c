#include "UpDownAccessible.h"

#include "UpDown.h"

UpDownAccessible::UpDownAccessible(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox)
{
}

void* UpDownAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

UpDown* UpDownAccessible::upDown() const
{
    return static_cast<UpDown*>(widget());
}

QVariant UpDownAccessible::currentValue() const
{
    return upDown()->nextStepStart();
}

void UpDownAccessible::setCurrentValue(const QVariant& value)
{
    upDown()->setValue(value.toInt());
}

QVariant UpDownAccessible::maximumValue() const
{
    return upDown()->maximum();
}

QVariant UpDownAccessible::minimumValue() const
{
    return upDown()->minimum();
}

QVariant UpDownAccessible::minimumStepSize() const
{
    return 1;
}
