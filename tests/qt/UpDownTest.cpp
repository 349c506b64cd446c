/*
 * Checks that the spinner and the speed field move together. A row may first put a text in the
 * field; its named steps then go through step(), which turns them into clicks on the arrow buttons
 * or key presses in the field, and at the end the field's text and the spinner's position must
 * agree. The rows rely on a start at 3 and a range of 1 to 5.
 */
#include "FormTestCase.h"
#include "TestMain.h"

#include <QTest>
#include <QToolButton>

class UpDownTest : public FormTestCase {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();

private:
    // Kept out of the private slots, where Qt Test would look for tests to run.
    void step(const QString& how);
};

void UpDownTest::step(const QString& how)
{
    UpDown* upDown = window().UpDown1();
    const auto buttons = upDown->findChildren<QToolButton*>();
    // The arrow type decides which button is which, so the order findChildren() returns them in
    // does not matter.
    QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    QToolButton* down = up == buttons[0] ? buttons[1] : buttons[0];
    if (how == "click up")
        QTest::mouseClick(up, Qt::LeftButton);
    else if (how == "click down")
        QTest::mouseClick(down, Qt::LeftButton);
    else if (how == "key up")
        QTest::keyClick(window().Edit1(), Qt::Key_Up);
    else if (how == "key down")
        QTest::keyClick(window().Edit1(), Qt::Key_Down);
    else
        QFAIL("unknown step");
}

void UpDownTest::steps_data()
{
    QTest::addColumn<QString>("typed"); // empty: leave the field as it starts
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");

    QTest::newRow("up from the start") << QString() << QStringList{"click up"} << "4";
    QTest::newRow("down from the start") << QString() << QStringList{"click down"} << "2";
    // From 3 the four clicks give 4, 5, 5, 5: no wrap to 1.
    QTest::newRow("stops at 5") << QString() << QStringList(4, "click up") << "5";
    QTest::newRow("stops at 1") << QString() << QStringList(4, "click down") << "1";
    QTest::newRow("down at 1 leaves it") << "1" << QStringList{"click down"} << "1";
    QTest::newRow("up at 5 leaves it") << "5" << QStringList{"click up"} << "5";
    QTest::newRow("arrow keys in the field") << QString() << QStringList{"key up", "key up"} << "5";
    QTest::newRow("arrow key down") << QString() << QStringList{"key down"} << "2";
    QTest::newRow("no wrap with keys") << "5" << QStringList{"key up"} << "5";
    QTest::newRow("continues from a typed number") << "1" << QStringList{"click up"} << "2";
    // The typed 9 is brought down to 5 before the step, hence 5 - 1 = 4.
    QTest::newRow("typed above the range") << "9" << QStringList{"click down"} << "4";
    // The position stays at 3 when the text is no number, so the step leads to 4.
    QTest::newRow("typed text that is no number") << "abc" << QStringList{"click up"} << "4";
}

void UpDownTest::steps()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);

    window().Edit1()->setFocus();
    if (!typed.isEmpty())
        window().Edit1()->setText(typed);
    for (const QString& how : steps)
        step(how);
    QCOMPARE(window().Edit1()->text(), shown);
    QCOMPARE(window().UpDown1()->position(), shown.toInt());
}

ORMIQUANTA_TEST_MAIN(UpDownTest)
#include "UpDownTest.moc"
