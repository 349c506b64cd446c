/*
 * Shows words on a borrowed label; the font and colour setters copy its font or palette, change
 * one property and set the copy back.
 */
#include "LabelWordDisplay.h"

#include "QtConversions.h"

#include <QLabel>

void LabelWordDisplay::setFontSize(int points)
{
    QFont font = label_.font();
    // An unchanged size leaves the label's font untouched.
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
    const QString text = qtString(utf8Text);
    label_.setText(text);
    // A screen reader names the word display by the word it shows.
    label_.setAccessibleName(text);
}
