#pragma once

#include "Geometry.h"

#include <QRect>
#include <QString>

#include <string_view>

// The shared shell holds its texts as UTF-8 and its geometry in plain structs; Qt takes them so.

inline QString qtString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QRect qtRect(const shell::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

inline shell::Rect shellRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}
