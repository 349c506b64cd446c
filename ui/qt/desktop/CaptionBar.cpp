/*
 * Paints a caption strip by hand and lays out one real child, the close button, at its right end.
 * The title is read from the window at each paint and elided to the room left of the button.
 * Closing goes through the window's own close(), and dragging is handed to the platform window.
 */
#include "CaptionBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

CaptionBar::CaptionBar(QWidget* window)
    : QWidget(window)
    , closeButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("captionBar"));
    // The caption keeps the desktop's own font, not the smaller one of the window's contents.
    setFont(QApplication::font());
    // Qt then erases nothing beforehand, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);

    closeButton_->setObjectName(QStringLiteral("captionCloseButton"));
    closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    closeButton_->setAutoRaise(true);
    // A click on the button leaves the keyboard focus in the window's contents.
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setAccessibleName(QStringLiteral("Закрыть"));
    connect(closeButton_, &QToolButton::clicked, window, &QWidget::close);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addStretch();
    layout->addWidget(closeButton_);
}

QSize CaptionBar::sizeHint() const
{
    // The 4 is the layout's margins, 2 above and 2 below: a font height of 17 and a button of 24
    // give max(25, 28) = 28.
    const int height = std::max(fontMetrics().height() + 8, closeButton_->sizeHint().height() + 4);
    // The title adds no width, since it is elided to fit.
    return {closeButton_->sizeHint().width() + 4, height};
}

bool CaptionBar::event(QEvent* event)
{
    // Active and inactive windows have captions of different shades.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void CaptionBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const bool active = isActiveWindow();
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(active ? 125 : 108));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());

    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(
        palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // Bar 300 wide, button 24: the title gets 300 - 8 - 32 = 260 pixels, starting at 8, and so is
    // centred in that area, not in the bar.
    const QRect titleArea = rect().adjusted(8, 0, -(closeButton_->width() + 8), 0);
    const QString title = QFontMetrics(titleFont).elidedText(window()->windowTitle(),
                                                             Qt::ElideRight, titleArea.width());
    painter.drawText(titleArea, Qt::AlignCenter, title);
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    // The compositor moves the window; a double click maximises nothing.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}
