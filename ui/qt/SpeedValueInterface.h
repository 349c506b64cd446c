#pragma once

#include <QAccessibleInterface>

class UpDown;

// The speed as assistive technology reads and sets it, on the spinner and on the line edit it
// steps alike: the number the spinner's next step starts from, between its bounds.
class SpeedValueInterface : public QAccessibleValueInterface {
public:
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    // The spinner the value is of; no value without one.
    virtual UpDown* upDown() const = 0;
};
