#include "Unit1.h"

#include "FailureHandling.h"
#include "LabelWordDisplay.h"
#include "LineEditSpeedField.h"
#include "MessageDialog.h"
#include "QtPacingTimer.h"
#include "StartProcedure.h"
#include "TickProcedure.h"
#include "ToolWindowFrame.h"

#include <QEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyleHints>
#include <QTimer>

namespace {

constexpr QPoint windowPosition{355, 250};

// Speed texts longer than this keep the cursor from blinking.
constexpr qsizetype steadyCursorLength = 10'000;

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);

    // Fixed size with a close button only: no minimise, no maximise, no resizing.
    setFixedSize(size());
    ToolWindowFrame::apply(this);
    // Where the layout puts it, whatever the screen's size, not where the window manager would.
    // Scaling makes the window larger, but its place is given in the screen's own pixels.
    const qreal scale = screen()->devicePixelRatio();
    move((QPointF(windowPosition) / scale).toPoint());

    // A sans-serif face that Debian has, should the layout's faces be missing.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(Label1)}) {
        QFont withFallback = widget->font();
        withFallback.setFamilies({withFallback.family(), QStringLiteral("Liberation Sans")});
        widget->setFont(withFallback);
    }
    // The speed caption sizes itself to its text, as laid out for the layout's face, and grows
    // should the face standing in for it be wider.
    Label2->resize(Label2->size().expandedTo(Label2->sizeHint()));

    UpDown1->setAssociate(Edit1);
    // A line edit lays out and draws its whole text again at every blink of the cursor: with a
    // pasted text of megabytes that keeps a core busy for nothing. The cursor then stays lit.
    const int cursorFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    connect(Edit1, &QLineEdit::textChanged, this, [cursorFlashTime](const QString& text) {
        QGuiApplication::styleHints()->setCursorFlashTime(
            text.size() > steadyCursorLength ? 0 : cursorFlashTime);
    });

    Timer1 = new QtPacingTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { runHandler([this] { BitBtn1Click(BitBtn1); }); });
    connect(Timer1, &QtPacingTimer::timeout, this,
            [this] { runHandler([this] { Timer1Timer(Timer1); }); });
}

TForm1::~TForm1() = default;

void TForm1::BitBtn1Click(QObject* /*Sender*/)
{
    const LineEditSpeedField speedField(*Edit1);
    core::runStart(speedField, *Timer1);
}

void TForm1::Timer1Timer(QObject* /*Sender*/)
{
    LabelWordDisplay wordDisplay(*Label1);
    core::runTick(wordDisplay, trialDraw_);
}

void TForm1::privet(QObject* /*Sender*/)
{
    MessageDialog::showInstruction(this);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the main window makes it the active one even where no window manager hands out
    // the focus (a bare X server); on a desktop this asks for what the window manager does.
    if (!activated_ && !event->spontaneous())
        activateWindow();
}

bool TForm1::event(QEvent* event)
{
    // Only the first activation counts: coming back from the instruction message, an error box
    // or another program is not a new start.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        // Queued, so that the window is fully shown before the modal message takes over.
        QTimer::singleShot(0, this, [this] { runHandler([this] { privet(this); }); });
    }
    return QWidget::event(event);
}
