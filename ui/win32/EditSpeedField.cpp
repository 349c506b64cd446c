/*
 * Reads the edit box afresh at each call, as UTF-8.
 */
#include "EditSpeedField.h"

#include "Win32Text.h"

std::string EditSpeedField::text() const
{
    return shell::toUtf8(utf16View(windowText(edit_)));
}
