/*
 * Joins the spinner's value to Qt's standard widget accessibility, with the widget itself as the
 * spinner.
 */
#include "UpDownAccessible.h"

#include "UpDown.h"

UpDownAccessible::UpDownAccessible(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox)
{
}

void* UpDownAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Cast before it becomes void*: the value base lies at another address than the first base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

UpDown* UpDownAccessible::upDown() const
{
    return static_cast<UpDown*>(widget());
}
