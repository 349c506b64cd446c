#include "UpDownAccessible.h"

#include "UpDown.h"

UpDownAccessible::UpDownAccessible(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox)
{
}

QAccessibleInterface* UpDownAccessible::create(const QString& className, QObject* object)
{
    if (className == QLatin1String("UpDown") && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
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
    return upDown()->position();
}

void UpDownAccessible::setCurrentValue(const QVariant& value)
{
    upDown()->setPosition(value.toInt());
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
