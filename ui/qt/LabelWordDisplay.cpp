#include "LabelWordDisplay.h"

#include <QLabel>

void LabelWordDisplay::setFontSize(int points)
{
    QFont font = label_.font();
    if (font.pointSize() == points)
        return;
    font.setPointSize(points);
    label_.setFont(font);
}

void LabelWordDisplay::setFontColour(core::Colour colour)
{
    QPalette palette = label_.palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    label_.setPalette(palette);
}

void LabelWordDisplay::setText(std::string_view utf8Text)
{
    const QString text =
        QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    label_.setText(text);
    // A screen reader names the word display by the word it shows.
    label_.setAccessibleName(text);
}
