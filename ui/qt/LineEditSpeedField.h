#pragma once

#include "SpeedField.h"

class QLineEdit;

// The speed as the user typed it into a line edit.
class LineEditSpeedField final : public core::SpeedField {
public:
    explicit LineEditSpeedField(const QLineEdit& edit)
        : edit_(edit)
    {
    }

    std::string text() const override;

private:
    const QLineEdit& edit_;
};
