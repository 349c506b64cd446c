/*
 * Asks Qt's accessibility interfaces what a screen reader would get from the window: a table of
 * components checks roles and names, and two further tests follow the word display through its
 * ticks and the spinner through a change of value.
 */
#include "FormTestCase.h"
#include "TestMain.h"

#include <QAccessible>
#include <QTest>

class AccessibilityTest : public FormTestCase {
    Q_OBJECT

private slots:
    void control_data();
    void control();
    void wordDisplayIsNamedByItsWord();
    void spinnerTellsItsValue();
};

void AccessibilityTest::control_data()
{
    QTest::addColumn<QString>("name");
    // The role is held as an int, and QFETCH must name the same type as the column.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("speed field") << "Edit1" << int(QAccessible::EditableText) << "Скорость";
    QTest::newRow("spinner") << "UpDown1" << int(QAccessible::SpinBox) << "Изменение скорости";
    QTest::newRow("Start") << "BitBtn1" << int(QAccessible::Button) << "Старт";
    QTest::newRow("word display") << "Label1" << int(QAccessible::StaticText) << "Слово";
}

void AccessibilityTest::control()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, accessibleName);

    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(window().form().findChild<QWidget*>(name));
    // A component not found under its name gives a null interface, so the test stops here before
    // using it.
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void AccessibilityTest::wordDisplayIsNamedByItsWord()
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window().Label1());
    // Calls the tick handler directly, so nothing waits for the timer. The interface is obtained
    // once, before the ticks, so a name kept from an earlier word fails as soon as the word
    // changes.
    for (int tick = 0; tick < 20; ++tick) {
        window().form().Timer1Timer(window().Timer1());
        QCOMPARE(accessible->text(QAccessible::Name), window().Label1()->text());
    }
}

void AccessibilityTest::spinnerTellsItsValue()
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window().UpDown1());
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 3);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 5);
    // Sets the value as assistive technology would, from 3 to the maximum, 5; the speed field must
    // follow.
    value->setCurrentValue(5);
    QCOMPARE(window().Edit1()->text(), QStringLiteral("5"));
}

ORMIQUANTA_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
