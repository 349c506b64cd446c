#include "MessageDialog.h"

#include "Messages.h"
#include "ToolWindowFrame.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

MessageDialog::MessageDialog(Icon icon, const QString& text, QWidget* parent)
    : QDialog(parent)
    , textView_(new QTextEdit(this))
{
    setWindowTitle(QApplication::applicationName());
    setModal(true);

    // A read-only text view standing in for a label: a label cannot break a word that is wider
    // than the box, nor scroll.
    textView_->setObjectName(QStringLiteral("messageText"));
    textView_->setReadOnly(true);
    textView_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textView_->setFocusPolicy(Qt::NoFocus);
    textView_->setFrameShape(QFrame::NoFrame);
    textView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView_->viewport()->setAutoFillBackground(false);
    textView_->document()->setDocumentMargin(0);
    textView_->setPlainText(text);
    textView_->setAccessibleName(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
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
    return textView_->toPlainText();
}

void MessageDialog::fitToText()
{
    const QRect screenArea = screen()->availableGeometry();
    const QString text = textView_->toPlainText();

    // As wide as the longest line needs, up to half the screen.
    const QFontMetrics metrics(textView_->font());
    int longestLine = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        longestLine = std::max(longestLine, metrics.horizontalAdvance(line));
    const int width = std::min(longestLine + 2, screenArea.width() / 2);

    // Then as tall as the text is at that width, up to what leaves room on screen for the
    // caption and the button; beyond that it scrolls.
    QTextDocument measure;
    measure.setDefaultFont(textView_->font());
    measure.setDocumentMargin(0);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    measure.setDefaultTextOption(wrapping);
    measure.setPlainText(text);
    measure.setTextWidth(width);
    const int textHeight = static_cast<int>(std::ceil(measure.size().height()));
    const int tallest = screenArea.height() * 2 / 3;
    const bool scrolls = textHeight > tallest;
    textView_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int scrollBarWidth =
        scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    textView_->setFixedSize(width + scrollBarWidth, std::min(textHeight, tallest));
}

void MessageDialog::showEvent(QShowEvent* event)
{
    fitToText();
    adjustSize();
    // Centred on the screen, not over the main window.
    const QRect screenArea = screen()->availableGeometry();
    move(screenArea.center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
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
    MessageDialog(Icon::None, QString::fromStdString(text), parent).run();
}

void MessageDialog::showError(const QString& failureMessage, QWidget* parent)
{
    const std::string text = core::errorBoxText(failureMessage.toStdString());
    MessageDialog(Icon::Error, QString::fromStdString(text), parent).run();
}
