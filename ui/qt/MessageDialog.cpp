#include "MessageDialog.h"

#include "BoxClipboardText.h"
#include "BoxSizing.h"
#include "FormLayout.h"
#include "MessageTextView.h"
#include "Messages.h"
#include "QtConversions.h"
#include "ToolWindowFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

MessageDialog::MessageDialog(Icon icon, const QString& text, QWidget* parent, qsizetype quotedStart,
                             qsizetype quotedLength)
    : QDialog(parent)
    , icon_(icon)
    , textView_(new MessageTextView(this))
{
    setWindowTitle(QApplication::applicationName());
    setModal(true);

    // A text view of our own standing in for a label: a label cannot break a word that is wider
    // than the box, nor scroll, and Qt's text editors lay a long word out in quadratic time.
    textView_->setObjectName(QStringLiteral("messageText"));
    textView_->setText(text, quotedStart, quotedLength);

    // An OK button of our own: the standard one brings an icon, which Qt reads by asking every
    // image plugin it has, for the style not to show it.
    auto* buttons = new QDialogButtonBox(this);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
    if (icon == Icon::Error) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("messageIcon"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()
                                 ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                                 .pixmap(extent, extent));
        iconLabel->setAlignment(Qt::AlignTop);
        // Named, so that a screen reader does not call it an unnamed image.
        iconLabel->setAccessibleName(qtString(shell::errorIconName));
        body->addWidget(iconLabel, 0, Qt::AlignTop);
    }
    body->addWidget(textView_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ToolWindowFrame::apply(this);
}

QString MessageDialog::text() const
{
    return textView_->text();
}

QRect MessageDialog::usableArea(const QRect& screen, const QRect& desktop)
{
    return qtRect(shell::usableArea(shellRect(screen), shellRect(desktop)));
}

QRect MessageDialog::usableArea() const
{
    return usableArea(screen()->availableGeometry(), screen()->virtualGeometry());
}

void MessageDialog::fitToText()
{
    const shell::Rect area = shellRect(usableArea());
    // As wide as the longest line needs, up to half the screen; then as tall as the text is at
    // that width; beyond that it scrolls.
    const int width = textView_->naturalWidth(shell::widestText(area) - 2) + 2;
    textView_->wrapTo(width);
    const shell::TextFit fit = shell::fitText(static_cast<std::size_t>(textView_->lineCount()),
                                              textView_->lineHeight(), shell::tallestText(area));
    textView_->setVerticalScrollBarPolicy(fit.scrolls ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
    const int scrollBarWidth =
        fit.scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    textView_->setFixedSize(width + scrollBarWidth, fit.shownHeight);
}

void MessageDialog::showEvent(QShowEvent* event)
{
    fitToText();
    adjustSize();
    // Centred on the screen, not over the main window.
    const shell::Point place = shell::centredIn(shellRect(usableArea()), {width(), height()});
    move(place.x, place.y);
    QDialog::showEvent(event);
}

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    const bool copy = event->matches(QKeySequence::Copy) ||
                      (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier);
    if (!copy) {
        QDialog::keyPressEvent(event);
        return;
    }
    const std::u16string copied = shell::boxClipboardText(windowTitle().toStdU16String(),
                                                          text().toStdU16String(), {u"OK"}, u"\n");
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(copied));
    event->accept();
}

void MessageDialog::run()
{
    // The window that was active before the box is active again after it, so the keyboard
    // focus goes back where it was even where no window manager hands it back.
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // A loop of our own rather than exec(): it ends when the box is answered, not whenever the
    // box is hidden, as it is for a moment when its frame puts back a refused maximised state.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
}

void MessageDialog::showInstruction(QWidget* parent)
{
    const std::string text = core::instructionMessage("\n");
    MessageDialog(Icon::None, qtString(text), parent).run();
}

void MessageDialog::showError(const shell::ErrorMessage& message, QWidget* parent)
{
    MessageDialog(Icon::Error, QString::fromStdU16String(message.text), parent,
                  static_cast<qsizetype>(message.quotedStart),
                  static_cast<qsizetype>(message.quotedLength))
        .run();
}

void MessageDialog::showError(const QString& failureMessage, QWidget* parent)
{
    showError(shell::ErrorMessage{shell::toUtf16(core::errorBoxText(utf8String(failureMessage)))},
              parent);
}
