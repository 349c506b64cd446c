/*
 * Lets screen readers read, select and edit the text of a line edit. These methods keep no copy of
 * the text: each answer is taken from the line edit at the time of the call. interface_cast hands
 * out the text interfaces, and the value interface only while a spinner is associated. Ranges to
 * read, select or replace pass through range() first, and insertText and deleteText both end in
 * replaceText, where the editing is done.
 */
#include "LineEditAccessible.h"

#include "UpDown.h"

#include <QLineEdit>

#include <algorithm>

LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QLineEdit* LineEditAccessible::edit() const
{
    return static_cast<QLineEdit*>(widget());
}

std::pair<int, int> LineEditAccessible::range(int startOffset, int endOffset) const
{
    const int count = characterCount();
    // The start is clamped first because the end is then held at or after it, so the length is
    // never negative. In a text of 3 characters, (1, -1) becomes (1, 3), and (2, 1) becomes the
    // empty range (2, 2).
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = endOffset < 0 ? count : std::clamp(endOffset, startOffset, count);
    return {startOffset, endOffset};
}

UpDown* LineEditAccessible::upDown() const
{
    // Looked up when asked: a screen reader may ask before the spinner is associated.
    return UpDown::associatedWith(edit());
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface:
        // The caller gets a bare pointer, so it must point at the base class asked for; with
        // several bases, a plain `this` would not do.
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface:
        return upDown() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::Role LineEditAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    // Every echo mode but Normal counts as hidden, the same test by which both text() methods
    // withhold the characters.
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    return state;
}

QString LineEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
    return QAccessibleWidget::text(type);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // A hidden entry's characters are not for reading out.
    if (edit()->echoMode() != QLineEdit::Normal)
        return {};
    const auto [start, end] = range(startOffset, endOffset);
    return edit()->text().mid(start, end - start);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(edit()->text().size());
}

int LineEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    // A line edit has at most one selection, index 0; without it the answer is the empty range 0
    // to 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for one selection only, adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const auto [start, end] = range(startOffset, endOffset);
    edit()->setSelection(start, end - start);
}

QRect LineEditAccessible::characterRect(int offset) const
{
    // Measured from the cursor, the one place the line edit tells, for magnifiers that follow
    // the text being edited.
    const QString text = edit()->displayText();
    if (offset < 0 || offset >= text.size())
        return {};
    // A character, not half of one: both halves of a surrogate pair give the whole pair.
    if (offset > 0 && text.at(offset).isLowSurrogate() && text.at(offset - 1).isHighSurrogate())
        --offset;
    // Offsets count UTF-16 units, so a character outside the basic plane is measured over two of
    // them; measuring half a pair would give a wrong width.
    const qsizetype length = offset + 1 < text.size() && text.at(offset).isHighSurrogate() &&
                                     text.at(offset + 1).isLowSurrogate()
                                 ? 2
                                 : 1;
    // The cursor's rectangle is a few pixels wider than the cursor, around it.
    const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorX = cursor.center().x();
    const int cursorPosition = edit()->cursorPosition();
    const QFontMetrics metrics(edit()->font());
    // The character's left edge is the cursor's place plus or minus the width of the text between
    // them. With the cursor at 2 and x 20, and digits 8 pixels wide, offset 0 lies at 20 - 16 = 4.
    const int left =
        offset >= cursorPosition
            ? cursorX + metrics.horizontalAdvance(text.mid(cursorPosition, offset - cursorPosition))
            : cursorX - metrics.horizontalAdvance(text.mid(offset, cursorPosition - offset));
    const QRect character(left, cursor.y(), metrics.horizontalAdvance(text.mid(offset, length)),
                          cursor.height());
    // Screen readers work in screen coordinates; only the corner needs mapping, as the size stays
    // the same.
    return QRect(edit()->mapToGlobal(character.topLeft()), character.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    // A line edit scrolls to keep its cursor in view, so the cursor itself is moved to the start.
    edit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset < 0 || offset > characterCount() ? -1 : 0;
    *endOffset = *startOffset < 0 ? -1 : characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    // Clamped before the call, since range() reads an end of -1 as the text's end: (-1, -1) would
    // become the whole text and replace it, where (0, 0) only inserts at the start.
    const int at = std::clamp(offset, 0, characterCount());
    replaceText(at, at, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // As typing would: through the line edit's own editing, with its undo and its signals.
    if (edit()->isReadOnly())
        return;
    const auto [start, end] = range(startOffset, endOffset);
    // insert() replaces whatever is selected, so the range is selected first. For an empty range,
    // setting the cursor also drops the user's selection, which would otherwise be overwritten.
    if (end > start)
        edit()->setSelection(start, end - start);
    else
        edit()->setCursorPosition(start);
    edit()->insert(text);
}
