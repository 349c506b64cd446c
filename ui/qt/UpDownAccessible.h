#pragma once

#include "SpeedValueInterface.h"

#include <QAccessibleWidget>

// Tells assistive technology that the spinner is a spin box with a value between its bounds:
// the number its next step starts from.
class UpDownAccessible final : public QAccessibleWidget, public SpeedValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown);

    void* interface_cast(QAccessible::InterfaceType type) override;

private:
    UpDown* upDown() const override;
};
