#include "Unit1.h"

#include "FailureHandling.h"
#include "FormLayout.h"
#include "LabelWordDisplay.h"
#include "LineEditSpeedField.h"
#include "MessageDialog.h"
#include "QtConversions.h"
#include "QtPacingTimer.h"
#include "StartProcedure.h"
#include "TickProcedure.h"
#include "ToolWindowFrame.h"
#include "UpDown.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyleHints>
#include <QTimer>

#include <limits>

namespace {

QFont fontOf(const shell::FontSpec& laidOut)
{
    QFont font(qtString(laidOut.family), laidOut.pointSize);
    font.setBold(laidOut.bold);
    return font;
}

template <typename Widget>
Widget* laidOutComponent(QWidget* parent, const shell::Component& laidOut)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(qtString(laidOut.name));
    widget->setGeometry(qtRect(laidOut.rect));
    if (!laidOut.accessibleName.empty())
        widget->setAccessibleName(qtString(laidOut.accessibleName));
    if (!laidOut.accessibleDescription.empty())
        widget->setAccessibleDescription(qtString(laidOut.accessibleDescription));
    return widget;
}

// Speed texts longer than this keep the cursor from blinking.
constexpr qsizetype steadyCursorLength = 10'000;

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    createComponents();

    // Fixed size with a close button only: no minimise, no maximise, no resizing.
    setFixedSize(size());
    ToolWindowFrame::apply(this);
    // Where the layout puts it, whatever the screen's size, not where the window manager would.
    // Scaling makes the window larger, but its place is given in the screen's own pixels.
    const qreal scale = screen()->devicePixelRatio();
    const QPoint position(shell::form::position.x, shell::form::position.y);
    move((QPointF(position) / scale).toPoint());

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

void TForm1::createComponents()
{
    setObjectName(qtString(shell::form::name));
    setWindowTitle(qtString(shell::form::caption));
    setFont(fontOf(shell::form::font));
    resize(shell::form::clientSize.width, shell::form::clientSize.height);

    // In the layout's creation order, so that later components lie above earlier ones.
    Bevel1 = laidOutComponent<QFrame>(this, shell::component("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setLineWidth(1);

    Label1 = laidOutComponent<QLabel>(this, shell::component("Label1"));
    Label1->setFont(fontOf(shell::wordFont));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(false);

    Label2 = laidOutComponent<QLabel>(this, shell::component("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setText(qtString(shell::component("Label2").text));

    BitBtn1 = laidOutComponent<QPushButton>(this, shell::component("BitBtn1"));
    BitBtn1->setText(qtString(shell::component("BitBtn1").text));
    BitBtn1->setAutoDefault(true);

    Edit1 = laidOutComponent<QLineEdit>(this, shell::component("Edit1"));
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Edit1->setText(qtString(shell::component("Edit1").text));
    Label2->setBuddy(Edit1);

    UpDown1 = laidOutComponent<UpDown>(this, shell::component("UpDown1"));
    UpDown1->setMinimum(shell::spinner::minimum);
    UpDown1->setMaximum(shell::spinner::maximum);
    UpDown1->setPosition(shell::spinner::position);

    const auto order = shell::tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(findChild<QWidget*>(qtString(order[i - 1]->name)),
                    findChild<QWidget*>(qtString(order[i]->name)));
}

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
