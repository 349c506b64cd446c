#pragma once

#include <QAccessibleWidget>

class MessageTextView;

// A message box's text as screen readers take it: a label inside the box that labels nothing
// else, which they read out when the box opens, with a text interface for reading it piece by
// piece. Every text is made from the box's text when asked for.
class MessageTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MessageTextAccessible(MessageTextView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    MessageTextView* view() const;
};
