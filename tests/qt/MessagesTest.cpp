#include "FailureHandling.h"
#include "FormUnderTest.h"
#include "MessageDialog.h"
#include "TestMain.h"
#include "ToolWindowFrame.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <stdexcept>

namespace {

// Fails as the window's handlers fail, from further down, where the message is not empty.
void failIfAsked(const QString& message)
{
    if (!message.isEmpty())
        throw std::runtime_error(message.toStdString());
}

// Counts a widget's hide events: a window mapped afresh is hidden, then shown.
class HideCounter final : public QObject {
public:
    int hides = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

} // namespace

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    void theInstructionShowsOnceAtStartUp();
    void escapeAndEnterAnswerTheBox_data();
    void escapeAndEnterAnswerTheBox();
    void failuresEscapingAHandlerShowTheErrorBox_data();
    void failuresEscapingAHandlerShowTheErrorBox();
    void hugeTextsKeepTheBoxOnScreen_data();
    void hugeTextsKeepTheBoxOnScreen();
    void usableArea_data();
    void usableArea();
    void aBoxRefusesStretchingAndStaysOpen_data();
    void aBoxRefusesStretchingAndStaysOpen();
    void copyPutsTheWholeBoxOnTheClipboard_data();
    void copyPutsTheWholeBoxOnTheClipboard();
};

void MessagesTest::theInstructionShowsOnceAtStartUp()
{
    FormUnderTest window;
    const QString problem = window.waitUntilReady();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const auto& boxes = window.boxes().boxes();
    QCOMPARE(boxes.size(), std::size_t(1));
    const ModalCatcher::Box& box = boxes.front();
    QCOMPARE(box.title, QStringLiteral("Ormiquanta"));
    QCOMPARE(box.text, QStringLiteral("              Ormiquanta v1            \n"
                                      "  Называй цвет которым сделана надпись.\n"
                                      "З.Ы.   Это не так-то просто \n"));
    QCOMPARE(box.text.size(), 109);
    QVERIFY(!box.hasIcon);
    QVERIFY(box.okIsDefault);
    QVERIFY(box.geometry.width() <= box.screen.width() / 2 + 100);
    QVERIFY(qAbs(box.geometry.center().x() - box.screen.center().x()) <= 2);
    QVERIFY(qAbs(box.geometry.center().y() - box.screen.center().y()) <= 2);

    // Coming back to the window, from another window or another program, is no new start.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form()));
    // The instruction would be queued at the activation, before this mark: once the mark has
    // come, so would a second box have.
    bool marked = false;
    QTimer::singleShot(0, &window.form(), [&] { marked = true; });
    QVERIFY(QTest::qWaitFor([&] { return marked; }, 5000));
    QCOMPARE(boxes.size(), std::size_t(1));
}

void MessagesTest::escapeAndEnterAnswerTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void MessagesTest::escapeAndEnterAnswerTheBox()
{
    QFETCH(int, key);

    ModalCatcher catcher;
    bool closedByKey = false;
    catcher.whileOpen = [&](MessageDialog& box) {
        QTest::keyClick(&box, Qt::Key(key));
        closedByKey = !box.isVisible();
        if (!closedByKey)
            box.accept(); // so that a failure does not leave the test waiting
    };
    MessageDialog::showError(QStringLiteral("'x' is not a valid integer value"), nullptr);
    QCOMPARE(catcher.boxes().size(), std::size_t(1));
    QVERIFY(closedByKey);
}

void MessagesTest::usableArea_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1280, 1024);
    const QRect desktop(0, 0, 2560, 1024);
    QTest::newRow("a screen") << screen << desktop << screen;
    QTest::newRow("an empty screen") << QRect() << desktop << desktop;
    QTest::newRow("a 0 x 0 screen") << QRect(0, 0, 0, 0) << desktop << desktop;
    QTest::newRow("a tiny screen") << QRect(0, 0, 100, 50) << desktop << desktop;
    QTest::newRow("nothing") << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0) << QRect(0, 0, 640, 480);
}

void MessagesTest::usableArea()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, desktop);
    QFETCH(QRect, expected);

    QCOMPARE(MessageDialog::usableArea(screen, desktop), expected);
}

void MessagesTest::aBoxRefusesStretchingAndStaysOpen_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void MessagesTest::aBoxRefusesStretchingAndStaysOpen()
{
    QFETCH(Qt::WindowState, state);

    // As on Wayland, where a refused state is put back by mapping the box afresh; that must not
    // end the box, which still waits for its answer.
    const ToolWindowFrame::Desktop before = ToolWindowFrame::desktop();
    ToolWindowFrame::Desktop remapping;
    remapping.remapsRefusedStates = true;
    ToolWindowFrame::prepare(remapping);

    ModalCatcher catcher;
    HideCounter hides;
    bool remapped = false;
    bool answered = false;
    catcher.whileOpen = [&](MessageDialog& box) {
        box.installEventFilter(&hides);
        connect(&box, &QDialog::finished, &box, [&] { answered = true; });
        box.setWindowState(state);
        remapped = QTest::qWaitFor(
            [&] {
                return hides.hides >= 1 && box.isVisible() &&
                       box.windowState() == Qt::WindowNoState;
            },
            5000);
        // Answered only once the box's own loop is back: a box that ended when it was hidden
        // is gone by then, and the answer with it.
        QMetaObject::invokeMethod(&box, &QDialog::accept, Qt::QueuedConnection);
    };
    MessageDialog::showError(QStringLiteral("'x' is not a valid integer value"), nullptr);
    ToolWindowFrame::prepare(before);
    QCOMPARE(catcher.boxes().size(), std::size_t(1));
    QVERIFY2(remapped, qPrintable(QStringLiteral("hidden %1 times").arg(hides.hides)));
    QVERIFY2(answered, "the box ended when it was mapped afresh");
}

void MessagesTest::failuresEscapingAHandlerShowTheErrorBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown"); // no box where empty
    QTest::newRow("conversion") << "'abc' is not a valid integer value"
                                << "'abc' is not a valid integer value.";
    QTest::newRow("timer") << "Not enough timers available"
                           << "Not enough timers available.";
    QTest::newRow("already a stop") << "done."
                                    << "done.";
    QTest::newRow("no failure") << QString() << QString();
}

void MessagesTest::failuresEscapingAHandlerShowTheErrorBox()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    ModalCatcher catcher;
    QLabel display;
    runHandler([&] {
        display.setText(QStringLiteral("before"));
        failIfAsked(message);
        display.setText(QStringLiteral("after"));
    });
    // The handler ran up to the failure, which ended it; what it did stays.
    QCOMPARE(display.text(), shown.isEmpty() ? QStringLiteral("after") : QStringLiteral("before"));
    if (shown.isEmpty()) {
        QCOMPARE(catcher.boxes().size(), std::size_t(0));
        return;
    }
    QCOMPARE(catcher.boxes().size(), std::size_t(1));
    QCOMPARE(catcher.boxes().front().text, shown);
    QCOMPARE(catcher.boxes().front().title, QStringLiteral("Ormiquanta"));
    QVERIFY(catcher.boxes().front().hasIcon);
}

void MessagesTest::hugeTextsKeepTheBoxOnScreen_data()
{
    QTest::addColumn<QString>("speedText");
    QTest::newRow("one long word") << QString(100'000, QLatin1Char('7')).append(QLatin1Char('x'));
    QString spaced;
    for (int i = 0; i < 20'000; ++i)
        spaced += QStringLiteral("abcd ");
    QTest::newRow("many words") << spaced;
    QTest::newRow("a megabyte") << QString(1'000'000, QLatin1Char('7'));
    QTest::newRow("a megabyte of Cyrillic") << QString(500'000, QChar(char16_t(0x0416)));
}

void MessagesTest::hugeTextsKeepTheBoxOnScreen()
{
    QFETCH(QString, speedText);

    FormUnderTest window;
    const QString problem = window.waitUntilReady();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QElapsedTimer sinceStart;
    sinceStart.start();
    const std::clock_t processorAtStart = std::clock();
    window.start(speedText);
    // Bounded generously, and in processor time, which a loaded machine does not stretch as it
    // stretches the time on the clock (a fraction of a second, a few under AddressSanitizer, 30 s
    // on the clock there on a loaded machine): laying a long word out in a rich text editor once
    // took minutes for a megabyte.
    QTRY_VERIFY_WITH_TIMEOUT(window.boxes().boxes().size() >= 2, 90'000);
    const double processorSeconds = double(std::clock() - processorAtStart) / CLOCKS_PER_SEC;
    qInfo("the box after %lld ms, %.2f s of processor time", sinceStart.elapsed(),
          processorSeconds);
    QVERIFY2(processorSeconds < 20, qPrintable(QString::number(processorSeconds)));
    const ModalCatcher::Box& box = window.boxes().boxes().back();
    QVERIFY2(box.screen.contains(box.geometry), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                               .arg(box.geometry.x())
                                                               .arg(box.geometry.y())
                                                               .arg(box.geometry.width())
                                                               .arg(box.geometry.height())));
    QVERIFY(box.okVisible);
    QCOMPARE(box.text, QStringLiteral("'%1' is not a valid integer value.").arg(speedText));
    QVERIFY(!window.Timer1()->isEnabled());

    // Still responsive: the next Start sets the pace and words come.
    window.start(QStringLiteral("5"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.Label1()->text().isEmpty(), 5000);
}

void MessagesTest::copyPutsTheWholeBoxOnTheClipboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C)
                            << QStringLiteral("'abc' is not a valid integer value.");
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert)
                                 << QStringLiteral("'abc' is not a valid integer value.");
    QTest::newRow("a megabyte")
        << int(Qt::Key_C)
        << QStringLiteral("'%1' is not a valid integer value.").arg(QString(1'000'000, u'7'));
    QTest::newRow("several lines") << int(Qt::Key_C) << QStringLiteral("one\ntwo\n");
}

void MessagesTest::copyPutsTheWholeBoxOnTheClipboard()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    QGuiApplication::clipboard()->clear();
    ModalCatcher catcher;
    catcher.whileOpen = [&](MessageDialog& box) {
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key(key),
                        Qt::ControlModifier);
        box.accept();
    };
    MessageDialog::showError(shell::ErrorMessage{text.toStdU16String()}, nullptr);
    QCOMPARE(catcher.boxes().size(), std::size_t(1));
    const QString dashes = QStringLiteral("---------------------------\n");
    const QString expected = dashes + QApplication::applicationName() + u'\n' + dashes + text +
                             u'\n' + dashes + QStringLiteral("OK   \n") + dashes;
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.size(), expected.size());
    QVERIFY(copied == expected);
}

ORMIQUANTA_TEST_MAIN(MessagesTest)
#include "MessagesTest.moc"
