/*
 * Reads the line edit's current text as UTF-8 on each call.
 */
#include "LineEditSpeedField.h"

#include "QtConversions.h"

#include <QLineEdit>

std::string LineEditSpeedField::text() const
{
    return utf8String(edit_.text());
}
