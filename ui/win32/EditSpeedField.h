#pragma once

#include "SpeedField.h"

#include <windows.h>

// The speed as typed into an edit box, every character of it.
class EditSpeedField final : public core::SpeedField {
public:
    explicit EditSpeedField(HWND edit)
        : edit_(edit)
    {
    }

    std::string text() const override;

private:
    HWND edit_;
};
