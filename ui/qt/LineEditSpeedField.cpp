#include "LineEditSpeedField.h"

#include <QLineEdit>

std::string LineEditSpeedField::text() const
{
    return edit_.text().toStdString();
}
