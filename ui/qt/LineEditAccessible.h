#pragma once

#include "SpeedValueInterface.h"

#include <QAccessibleWidget>

#include <utility>

class QLineEdit;

// A line edit as screen readers take it: editable text. One that a spinner steps also holds a
// value, the number its next step starts from, so that a step taken with Up or Down in the
// line edit is heard as the new value, as in a spin box.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface,
                                 public SpeedValueInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // Text
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editable text
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
    // [startOffset, endOffset) as a range of the text: an end of -1 is the text's end, and
    // offsets out of range are taken to the nearest end.
    std::pair<int, int> range(int startOffset, int endOffset) const;
    UpDown* upDown() const override;
};
