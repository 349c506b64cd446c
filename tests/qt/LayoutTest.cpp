/*
 * Checks the main window as the user first meets it: where its components stand, their fonts and
 * colours, the order of the focus, and how it takes key presses, a forced window state and a
 * display scale. The tests reach the window through FormTestCase, which has it shown, active and
 * rid of its message before a test begins. Positions and sizes are in logical pixels unless a test
 * multiplies them by the scale, and several tests rely on the Start button, BitBtn1, having the
 * focus at first.
 */
#include "FormTestCase.h"
#include "TestMain.h"

#include <QFontInfo>
#include <QFrame>
#include <QTest>

// The inherited init() and cleanup() run around each data row as well as each plain test, so text,
// focus or a started timer left by one row does not reach the next.
class LayoutTest : public FormTestCase {
    Q_OBJECT

private slots:
    void component_data();
    void component();
    void speedCaptionFitsItsText();
    void mainWindow();
    void fonts_data();
    void fonts();
    void bevelFramesTheWordDisplay();
    void wordDisplayShowsTheWindowColourBehindIt();
    void tabOrderAndInitialFocus();
    void keyPressesStart_data();
    void keyPressesStart();
    void spinnerShowsItHasTheFocus();
    void stretchedStatesAreRefused_data();
    void stretchedStatesAreRefused();
    void scalesAsOneWhole();
};

void LayoutTest::component_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("Bevel1") << "Bevel1" << QByteArray("QFrame") << QRect(8, 40, 385, 249)
                            << QString();
    QTest::newRow("Label1") << "Label1" << QByteArray("QLabel") << QRect(9, 41, 383, 247)
                            << QString();
    QTest::newRow("Label2") << "Label2" << QByteArray("QLabel") << QRect(22, 11, 48, 13)
                            << QStringLiteral("Скорость");
    QTest::newRow("BitBtn1") << "BitBtn1" << QByteArray("QPushButton") << QRect(304, 8, 81, 25)
                             << QStringLiteral("Старт");
    QTest::newRow("Edit1") << "Edit1" << QByteArray("QLineEdit") << QRect(80, 8, 25, 21)
                           << QStringLiteral("3");
    QTest::newRow("UpDown1") << "UpDown1" << QByteArray("UpDown") << QRect(105, 8, 16, 21)
                             << QString();
}

void LayoutTest::component()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    auto* widget = window().form().findChild<QWidget*>(name);
    QVERIFY(widget);
    // The meta-object names the actual class and not a base, so a subclass with a meta-object of
    // its own in place of QLabel would fail here.
    QCOMPARE(QByteArray(widget->metaObject()->className()), className);
    if (name == QLatin1String("Label2")) {
        // Sized to its text: as laid out, or larger where the face standing in is wider.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= geometry.width() && widget->height() >= geometry.height());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QVERIFY(widget->isVisible());
    // A widget with no text property, such as the plain QFrame, gives an invalid variant, which
    // counts as empty text.
    const QVariant shown = widget->property("text");
    QCOMPARE(shown.isValid() ? shown.toString() : QString(), text);
}

void LayoutTest::speedCaptionFitsItsText()
{
    // Run also with no Liberation Sans (LayoutTest_fallback_font), where a wider face stands in.
    auto* label = window().form().findChild<QLabel*>(QStringLiteral("Label2"));
    const QFontMetrics metrics(label->font());
    QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()),
             qPrintable(QStringLiteral("%1 px for a text of %2 px in %3")
                            .arg(label->width())
                            .arg(metrics.horizontalAdvance(label->text()))
                            .arg(QFontInfo(label->font()).family())));
    // The caption starts at x 22 and the speed field at 80, so the caption may grow from its 48
    // pixels to 58 before it touches the field: 22 + 58 - 1 is 79.
    QVERIFY(label->geometry().right() < window().Edit1()->geometry().left());
}

void LayoutTest::mainWindow()
{
    TForm1& form = window().form();
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ormiquanta by Drevask"));
    // The taskbar names the program, not the window's longer caption.
    QCOMPARE(form.windowIconText(), QStringLiteral("Ormiquanta"));
    // The place is not scaled: 355, 250 in device pixels, to the nearest logical pixel.
    const QPoint place = (QPointF(form.pos()) * form.devicePixelRatioF()).toPoint();
    // Two pixels allow for rounding on both axes. At 1.5 times scale the nearest logical place is
    // 237, 167, which comes back as 355.5, 250.5 and rounds to 356, 251, one off each way.
    QVERIFY2((place - QPoint(355, 250)).manhattanLength() <= 2,
             qPrintable(QStringLiteral("at %1, %2").arg(place.x()).arg(place.y())));
    QCOMPARE(form.size(), QSize(400, 297));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), QSize(400, 297));
    QCOMPARE(form.maximumSize(), QSize(400, 297));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Window));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Ormiquanta"));
    // A display name would make Qt append it to every caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Ormiquanta"));

    auto* timer = window().Timer1();
    // Before a start the timer stands still with a period of 1000; keyPressesStart() checks that a
    // start changes both.
    QVERIFY(!timer->isEnabled());
    QCOMPARE(timer->period(), 1000u);
}

void LayoutTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");

    // 8 points at 96 dots per inch come out at 11 pixels, 28 points at 37.
    QTest::newRow("window") << "Form1" << 8 << 11 << false;
    QTest::newRow("Label2") << "Label2" << 8 << 11 << false;
    QTest::newRow("BitBtn1") << "BitBtn1" << 8 << 11 << false;
    QTest::newRow("Edit1") << "Edit1" << 8 << 11 << false;
    QTest::newRow("Label1") << "Label1" << 28 << 37 << true;
}

void LayoutTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, pointSize);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);

    TForm1& form = window().form();
    // findChild() looks only below the form, so the form's own row needs this case.
    QWidget* widget = name == form.objectName() ? &form : form.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().pointSize(), pointSize);
    const QFontInfo info(widget->font());
    // A point is 1/72 of an inch, so at 96 dots per inch 8 points are 10.67 pixels and 28 points
    // are 37.33, which round to 11 and 37.
    QCOMPARE(info.pixelSize(), pixelHeight);
    QCOMPARE(info.bold(), bold);
    // The face the font resolves to, not the hint the font carries: a sans-serif face.
    static const QStringList sansSerifFaces{
        "Liberation Sans", "Arimo",       "Arial",         "Helvetica",
        "Nimbus Sans",     "DejaVu Sans", "MS Sans Serif", "Microsoft Sans Serif",
        "Tahoma",          "FreeSans",    "Noto Sans"};
    QVERIFY2(sansSerifFaces.contains(info.family()),
             qPrintable(QStringLiteral("%1 in %2").arg(name, info.family())));
    qInfo("%s: %s", qPrintable(name), qPrintable(info.family()));
}

void LayoutTest::bevelFramesTheWordDisplay()
{
    auto* bevel = window().component<QFrame>("Bevel1");
    QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
    QCOMPARE(bevel->lineWidth(), 1);
    // The label fills the bevel up to its line of one pixel: 8, 40 with 385 by 249 shrinks on
    // every side to 9, 41 with 383 by 247.
    QCOMPARE(window().Label1()->geometry(), bevel->geometry().adjusted(1, 1, -1, -1));
    QCOMPARE(window().Label1()->text(), QString());
    QCOMPARE(window().Label1()->alignment(), Qt::AlignCenter);
    QVERIFY(!window().Label1()->wordWrap());
    QCOMPARE(window().Label1()->textFormat(), Qt::PlainText);
}

void LayoutTest::wordDisplayShowsTheWindowColourBehindIt()
{
    QLabel* label = window().Label1();
    label->setText(QStringLiteral("СИНИЙ"));
    QVERIFY(!label->autoFillBackground());
    // The whole form is grabbed, so that the picture holds what is painted behind the label too.
    const QImage shot = window().form().grab().toImage();
    // The label's top-left corner, well clear of the centred word, shows the window's face.
    const QPoint corner = label->geometry().topLeft() + QPoint(4, 4);
    QCOMPARE(shot.pixelColor(corner), window().form().palette().color(QPalette::Window));
}

void LayoutTest::tabOrderAndInitialFocus()
{
    // The focus may settle a little after the window becomes active, so this waits for it.
    // Starting from the button, three Tabs must come back to it, which shows that the ring holds
    // these three widgets and no others.
    QTRY_VERIFY_WITH_TIMEOUT(window().BitBtn1()->hasFocus(), 10000);
    const QList<QWidget*> expected{window().Edit1(), window().UpDown1(), window().BitBtn1()};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void LayoutTest::keyPressesStart_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    // Qt reports the keypad's Enter as a key of its own with the keypad modifier, so it is sent in
    // that form.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void LayoutTest::keyPressesStart()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QTRY_VERIFY_WITH_TIMEOUT(window().BitBtn1()->hasFocus(), 10000);
    QTest::keyClick(window().BitBtn1(), key, modifiers);
    // Checked without waiting: the timer has to be running by the time the key click returns.
    QVERIFY(window().Timer1()->isEnabled());
    QCOMPARE(window().Timer1()->period(), 1500u);
}

void LayoutTest::spinnerShowsItHasTheFocus()
{
    UpDown* spinner = window().UpDown1();
    QTRY_VERIFY_WITH_TIMEOUT(window().BitBtn1()->hasFocus(), 10000);
    // Grabbed while the button has the focus, as the picture to compare with. The spinner must
    // look different once two Tabs have brought the focus to it, and exactly like this again after
    // a third has taken it away.
    const QImage withoutFocus = spinner->grab().toImage();
    QTest::keyClick(window().BitBtn1(), Qt::Key_Tab);
    QTest::keyClick(window().Edit1(), Qt::Key_Tab);
    QVERIFY(spinner->hasFocus());
    // Each retry grabs the spinner anew, which leaves time for a repaint that comes late.
    QTRY_VERIFY(spinner->grab().toImage() != withoutFocus);
    QTest::keyClick(spinner, Qt::Key_Tab);
    QTRY_COMPARE(spinner->grab().toImage(), withoutFocus);
}

void LayoutTest::stretchedStatesAreRefused_data()
{
    QTest::addColumn<Qt::WindowState>("state");

    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void LayoutTest::stretchedStatesAreRefused()
{
    QFETCH(Qt::WindowState, state);

    // Whoever asks for it, the window goes back to its normal state at its own size. (The desktop
    // end-to-end tests ask through the window managers and compositors themselves.)
    TForm1& form = window().form();
    form.setWindowState(state);
    // The window may first take the state and then leave it, so this waits for the end result.
    // Only then are the size and the label's place compared, to show that nothing stayed
    // stretched.
    QTRY_COMPARE(form.windowState(), Qt::WindowNoState);
    QCOMPARE(form.size(), QSize(400, 297));
    QCOMPARE(window().Label1()->geometry(), QRect(9, 41, 383, 247));
}

void LayoutTest::scalesAsOneWhole()
{
    // Run at 1, 1.5 and 2 times scale (QT_SCALE_FACTOR): the layout stays in logical pixels
    // and every device pixel of it scales by the same ratio.
    const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    TForm1& form = window().form();
    // Fails at once when the scale asked for did not take effect, before the sums below are made
    // with it.
    QCOMPARE(form.devicePixelRatioF(), expected);
    QLabel* label = window().Label1();
    label->setText(QStringLiteral("ОРАНЖЕВЫЙ")); // the longest word
    const QImage shot = form.grab().toImage();
    // Halves round up: at 1.5 times scale the 297 rows make 445.5, so the picture must be 600 by
    // 446.
    QCOMPARE(shot.size(), (QSizeF(400, 297) * expected).toSize());

    // Where the ink of the word falls, in device pixels: inside the label, centred.
    const QRect area(QPointF(label->geometry().topLeft() * expected).toPoint(),
                     (QSizeF(label->size()) * expected).toSize());
    const QColor face = form.palette().color(QPalette::Window);
    // The bounds start inside out, each at the opposite edge, so that the first ink pixel sets
    // them all. With no ink, left stays greater than right, and the check after the loops reports
    // it.
    int left = area.right(), right = area.left(), top = area.bottom(), bottom = area.top();
    // Two device pixels are skipped along each edge, which keeps the bevel's line beside the label
    // from being taken for ink where the scaled area was rounded.
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y) {
        for (int x = area.left() + 2; x < area.right() - 1; ++x) {
            // Any difference from the window colour counts, so the faint smoothed edges of the
            // letters belong to the ink.
            if (shot.pixelColor(x, y) != face) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY2(left < right, "no ink found");
    // The scan begins at area.left() + 2 and ends at area.right() - 2. Ink in either of those
    // columns would mean that the word runs to the edge and may be cut off.
    QVERIFY(left > area.left() + 2 && right < area.right() - 2);
    // The two margins may differ by 3 device pixels at normal scale, 4 at 1.5 and 5 at 2, which
    // leaves room for rounding and for the blank space beside the outer letters.
    QVERIFY2(
        qAbs((left - area.left()) - (area.right() - right)) <= 2 * expected + 1,
        qPrintable(
            QStringLiteral("margins %1 and %2").arg(left - area.left()).arg(area.right() - right)));
    // The word is 37 logical pixels high whatever the scale.
    QCOMPARE(QFontInfo(label->font()).pixelSize(), 37);
}

ORMIQUANTA_TEST_MAIN(LayoutTest)
#include "LayoutTest.moc"

#include <algorithm>
