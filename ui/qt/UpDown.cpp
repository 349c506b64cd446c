#include "UpDown.h"

#include "FormLayout.h"
#include "QtConversions.h"
#include "SpinnerRule.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolButton>

#include <algorithm>

namespace {

// Drawn over the arrow buttons while the spinner has the keyboard focus: the buttons themselves
// never take it, so neither would show it.
class FocusMark final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , upButton_(new QToolButton(this))
    , downButton_(new QToolButton(this))
    , focusMark_(new FocusMark(this))
{
    setFocusPolicy(Qt::TabFocus);
    const auto setUp = [this](QToolButton* button, Qt::ArrowType arrow, const QString& name) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(name);
    };
    setUp(upButton_, Qt::UpArrow, qtString(shell::spinner::upName));
    setUp(downButton_, Qt::DownArrow, qtString(shell::spinner::downName));
    connect(upButton_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(downButton_, &QToolButton::clicked, this, &UpDown::stepDown);
    focusMark_->setObjectName(QStringLiteral("focusMark"));
    focusMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    focusMark_->hide();
}

void UpDown::setMinimum(int minimum)
{
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum_);
    setPosition(position_);
}

void UpDown::setMaximum(int maximum)
{
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setPosition(position_);
}

void UpDown::setPosition(int position)
{
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_)
        return;
    position_ = position;
    writeAssociate();
    associateTextChanged();
    emit positionChanged(position_);
}

void UpDown::setValue(int value)
{
    setPosition(value);
    writeAssociate();
}

void UpDown::setAssociate(QLineEdit* edit)
{
    if (associate_) {
        associate_->removeEventFilter(this);
        disconnect(associate_, nullptr, this, nullptr);
    }
    associate_ = edit;
    if (associate_) {
        associate_->installEventFilter(this);
        connect(associate_, &QLineEdit::textChanged, this, &UpDown::associateTextChanged);
    }
    associateTextChanged();
}

UpDown* UpDown::associatedWith(const QLineEdit* edit)
{
    if (!edit || !edit->parentWidget())
        return nullptr;
    for (UpDown* upDown : edit->parentWidget()->findChildren<UpDown*>(Qt::FindDirectChildrenOnly))
        if (upDown->associate() == edit)
            return upDown;
    return nullptr;
}

int UpDown::nextStepStart() const
{
    if (!associate_)
        return position_;
    return shell::stepStart(utf8String(associate_->text()), position_, {minimum_, maximum_});
}

void UpDown::stepBy(int delta)
{
    const int before = nextStepStart();
    setValue(before + delta);
    // A step taken in the line edit is heard there, where the focus is.
    if (associate_ && associate_->hasFocus() && nextStepStart() != before)
        announceValue(associate_);
}

void UpDown::associateTextChanged()
{
    // Typing changes where the next step starts: the spinner's value follows, so that what a
    // screen reader reports is where Up and Down will go from.
    const int start = nextStepStart();
    if (start == announcedStart_)
        return;
    announcedStart_ = start;
    announceValue(this);
}

void UpDown::announceValue(QObject* source) const
{
    QAccessibleValueChangeEvent event(source, nextStepStart());
    QAccessible::updateAccessibility(&event);
}

void UpDown::writeAssociate()
{
    // Leaving an unchanged text alone keeps the cursor and any selection where they were.
    const QString text = QString::number(position_);
    if (associate_ && associate_->text() != text)
        associate_->setText(text);
}

bool UpDown::stepForKey(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    stepBy(key == Qt::Key_Up ? 1 : -1);
    return true;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The event type first: while the line edit is being destroyed it is no QLineEdit any more.
    if (event->type() == QEvent::KeyPress && watched == associate_ &&
        stepForKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void UpDown::focusInEvent(QFocusEvent* event)
{
    focusMark_->raise();
    focusMark_->show();
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event)
{
    focusMark_->hide();
    QWidget::focusOutEvent(event);
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (!stepForKey(event->key()))
        QWidget::keyPressEvent(event);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    // Up arrow on the upper half, down arrow on the lower half.
    const int upperHeight = height() / 2;
    upButton_->setGeometry(0, 0, width(), upperHeight);
    downButton_->setGeometry(0, upperHeight, width(), height() - upperHeight);
    focusMark_->setGeometry(rect());
    QWidget::resizeEvent(event);
}
