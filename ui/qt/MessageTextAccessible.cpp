/*
 * Answers screen readers about a message's text by asking its view on each call. The whole text
 * goes out as the accessible name and pieces of it through the text interface, both made by the
 * view's accessibleText. Offsets count UTF-16 units of the view's text().
 */
#include "MessageTextAccessible.h"

#include "MessageTextView.h"

#include <algorithm>

MessageTextAccessible::MessageTextAccessible(MessageTextView* view)
    : QAccessibleWidget(view, QAccessible::StaticText)
{
}

MessageTextView* MessageTextAccessible::view() const
{
    return static_cast<MessageTextView*>(widget());
}

void* MessageTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Cast to the base asked for, because the caller receives a bare pointer.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString MessageTextAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name)
        return view()->accessibleText();
    return QAccessibleWidget::text(type);
}

QAccessible::State MessageTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

QString MessageTextAccessible::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    // A negative end means the text's end, and an end before the start gives an empty piece. Of 10
    // characters, (4, -1) asks for 6 from 4, and (7, 2) for 0 from 7.
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = endOffset < 0 ? count : std::clamp(endOffset, startOffset, count);
    return view()->accessibleText(startOffset, endOffset - startOffset);
}

int MessageTextAccessible::characterCount() const
{
    return static_cast<int>(view()->text().size());
}

void MessageTextAccessible::selection(int /*selectionIndex*/, int* startOffset,
                                      int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString MessageTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes of its own: the whole text is in the box's one font.
    *startOffset = offset < 0 || offset > characterCount() ? -1 : 0;
    *endOffset = *startOffset < 0 ? -1 : characterCount();
    return {};
}
