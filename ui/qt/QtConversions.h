#pragma once

#include "Geometry.h"
#include "Utf16.h"

#include <QRect>
#include <QString>

#include <string>
#include <string_view>

// The shared shell holds its texts as UTF-8 and its geometry in plain structs; Qt takes them so.
// Texts go through the shared conversion both ways, so that malformed text becomes U+FFFD as it
// does in the other shell: Qt's own turns a lone surrogate into '?', a character nobody typed.

inline QString qtString(std::string_view utf8)
{
    return QString::fromStdU16String(shell::toUtf16(utf8));
}

inline std::string utf8String(const QString& text)
{
    return shell::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             std::size_t(text.size())));
}

inline QRect qtRect(const shell::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

inline shell::Rect shellRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}
