#pragma once

#include <QAccessibleWidget>

class UpDown;

// Tells assistive technology that the spinner is a spin box with a value between its bounds:
// the number its next step starts from.
class UpDownAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    UpDown* upDown() const;
};
