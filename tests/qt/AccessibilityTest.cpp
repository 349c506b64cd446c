/*
 * Checks what assistive technology gets from the form and its message boxes, through the
 * QAccessible interfaces a screen reader would use. Queries cover roles, names, values, text and
 * character positions; edits made through those interfaces must show up in the widgets. For value
 * changes, a handler collects the events sent while keys are pressed, and the test then looks at
 * which widget told them. Qt Test runs each slot once per row of the _data slot that bears its
 * name, and the expected values count on the speed field starting at 3.
 */
#include "FormTestCase.h"
#include "MessageDialog.h"
#include "MessageTextView.h"
#include "TestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <vector>

namespace {

// The value changes told to assistive technology while a test runs: whose, and the new value.
struct ValueChange {
    // Only compared with the widgets' addresses, to tell the spinner from the field.
    QObject* source;
    int value;
};
// Global because the update handler is a plain function that carries no context. The list outlives
// the NotingValueChanges that filled it and is emptied when the next one is made.
std::vector<ValueChange> valueChanges;

void noteValueChange(QAccessibleEvent* event)
{
    // The type check is what makes the downcast valid: events of this type are
    // QAccessibleValueChangeEvent objects. Other events are dropped.
    if (event->type() == QAccessible::ValueChanged)
        valueChanges.push_back(
            {event->object(), static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt()});
}

// Accessibility switched on, as when a screen reader is running (only then are changes told at
// all), with every change noted; as it was again afterwards.
class NotingValueChanges {
public:
    // wasActive_ is read in the initialiser list, before the body switches accessibility on; read
    // later, it would always restore the active state.
    NotingValueChanges()
        : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility())
        , wasActive_(QAccessible::isActive())
    {
        if (platform_)
            platform_->setActive(true);
        // Replaces the handler in place and keeps it, so that the destructor can put it back.
        previous_ = QAccessible::installUpdateHandler(noteValueChange);
        valueChanges.clear();
    }
    ~NotingValueChanges()
    {
        // Removes the noting handler first, so that switching accessibility back cannot add to the
        // list.
        QAccessible::installUpdateHandler(previous_);
        if (platform_)
            platform_->setActive(wasActive_);
    }
    // A copy would restore the handler and the active state a second time.
    NotingValueChanges(const NotingValueChanges&) = delete;
    NotingValueChanges& operator=(const NotingValueChanges&) = delete;

private:
    QPlatformAccessibility* platform_;
    bool wasActive_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// Gives -1 for an object with no value interface; speeds run from 1 to 5, so that cannot pass for
// one.
int valueOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible && accessible->valueInterface()
               ? accessible->valueInterface()->currentValue().toInt()
               : -1;
}

} // namespace

class AccessibilityTest : public FormTestCase {
    Q_OBJECT

private slots:
    void control_data();
    void control();
    void spinnersArrowsAreNamed();
    void wordDisplayIsNamedByItsWord();
    void spinnerTellsItsValue();
    void speedValueIsWhereTheNextStepStarts_data();
    void speedValueIsWhereTheNextStepStarts();
    void aStepIsHeardWhereTheFocusIs_data();
    void aStepIsHeardWhereTheFocusIs();
    void speedFieldIsEditableThroughAssistiveTechnology_data();
    void speedFieldIsEditableThroughAssistiveTechnology();
    void speedFieldTellsWhereItsCharactersAre();
    void aCharacterOutsideTheBasicPlaneIsMeasuredWhole();
    void boxesAreReadAloud_data();
    void boxesAreReadAloud();
};

// The names in the first column are object names, by which control() finds the widgets; the bevel
// is expected to have no accessible name.
void AccessibilityTest::control_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessibleName");

    // The window, a frame window with its caption; the box around the word only a panel.
    QTest::newRow("main window") << "Form1" << int(QAccessible::Window) << "Ormiquanta by Drevask";
    QTest::newRow("bevel") << "Bevel1" << int(QAccessible::Pane) << "";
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

    // findChild searches descendants only, so the form itself has to be matched by its own name.
    QWidget* widget = name == window().form().objectName()
                          ? &window().form()
                          : window().form().findChild<QWidget*>(name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void AccessibilityTest::spinnersArrowsAreNamed()
{
    // The arrows are child buttons of the spinner with no names of their own to look up, so the
    // arrow direction picks the expected word.
    const auto buttons = window().UpDown1()->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 2);
    for (QToolButton* button : buttons)
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 button->arrowType() == Qt::UpArrow ? QStringLiteral("Больше")
                                                    : QStringLiteral("Меньше"));
}

void AccessibilityTest::wordDisplayIsNamedByItsWord()
{
    // Queried once, before the ticks: the same interface has to give the new word after each of
    // them.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window().Label1());
    for (int tick = 0; tick < 20; ++tick) {
        // Calls the timer's handler directly, which gives twenty words without waiting for a
        // period.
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
    // Setting the value from outside must act like a step: the new number lands in the field.
    value->setCurrentValue(5);
    QCOMPARE(window().Edit1()->text(), QStringLiteral("5"));
}

void AccessibilityTest::speedValueIsWhereTheNextStepStarts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("afterUp");

    // Numbers are brought into 1 to 5 before the step: 9 counts as 5 and Up stays there, while -7
    // counts as 1 and Up gives 2.
    QTest::newRow("a speed") << "2" << 2 << "3";
    QTest::newRow("above the top") << "9" << 5 << "5";
    QTest::newRow("below the bottom") << "-7" << 1 << "2";
    // No number: where the spinner last stood.
    QTest::newRow("not a number") << "abc" << 3 << "4";
    QTest::newRow("empty") << "" << 3 << "4";
}

void AccessibilityTest::speedValueIsWhereTheNextStepStarts()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, afterUp);

    // Sets the text whole, without key events, so the spinner has to follow the text and not the
    // typing.
    window().Edit1()->setText(typed);
    // The spinner and the field it steps tell the same value: where Up and Down go from.
    QCOMPARE(valueOf(window().UpDown1()), value);
    QCOMPARE(valueOf(window().Edit1()), value);
    // The key goes to the field, yet it must move the spinner as well.
    QTest::keyClick(window().Edit1(), Qt::Key_Up);
    QCOMPARE(window().Edit1()->text(), afterUp);
    QCOMPARE(valueOf(window().UpDown1()), afterUp.toInt());
    QCOMPARE(valueOf(window().Edit1()), afterUp.toInt());
}

void AccessibilityTest::aStepIsHeardWhereTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys"); // U for Up, D for Down, anything else typed
    QTest::addColumn<bool>("fieldHears");
    QTest::addColumn<int>("value");

    // Steps start from 3, so Up tells 4 and Down tells 2. With the focus in the field, both the
    // field and the spinner tell the change; with the focus on the spinner, only the spinner does.
    QTest::newRow("Up in the field") << "Edit1"
                                     << "U" << true << 4;
    QTest::newRow("Down in the field") << "Edit1"
                                       << "D" << true << 2;
    QTest::newRow("Up on the spinner") << "UpDown1"
                                       << "U" << false << 4;
    // Typing is heard as typing; only the spinner's value follows it.
    QTest::newRow("typing in the field") << "Edit1"
                                         << "\b5" << false << 5;
}

void AccessibilityTest::aStepIsHeardWhereTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(bool, fieldHears);
    QFETCH(int, value);

    auto* target = window().form().findChild<QWidget*>(focus);
    target->setFocus();
    // Focus may arrive only after events are processed, so this waits for it.
    QTRY_VERIFY(target->hasFocus());
    {
        // Made after the focus has moved, so that only changes caused by the keys are noted. The
        // block ends before the checks, and a QVERIFY that returns early still runs the
        // destructor.
        const NotingValueChanges noting;
        QVERIFY(QAccessible::isActive());
        for (const QChar key : keys) {
            if (key == QLatin1Char('U') || key == QLatin1Char('D'))
                QTest::keyClick(target, key == QLatin1Char('U') ? Qt::Key_Up : Qt::Key_Down);
            else if (key == QLatin1Char('\b'))
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClicks(target, QString(key));
        }
    }

    bool spinnerTold = false;
    bool fieldTold = false;
    for (const ValueChange& change : valueChanges) {
        // Holds for each change noted, not just the last. In the typing row, Backspace empties the
        // field, which leaves the spinner at 3; telling that 3 would fail here.
        QCOMPARE(change.value, value);
        // Gathered over all changes, since neither their number nor their order is fixed.
        spinnerTold |= change.source == window().UpDown1();
        fieldTold |= change.source == window().Edit1();
    }
    // The spinner must tell its value in every row, wherever the focus is.
    QVERIFY(spinnerTold);
    QCOMPARE(fieldTold, fieldHears);
}

void AccessibilityTest::speedFieldIsEditableThroughAssistiveTechnology_data()
{
    QTest::addColumn<QString>("edit"); // r: replace, i: insert, d: delete, s: select
    // Offsets count from 0 and the end is exclusive, so 0 to 1 is the whole of "3". Insert rows
    // repeat the start as the end, and only the start is used.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    QTest::newRow("replace") << "r" << 0 << 1 << "4"
                             << "4";
    QTest::newRow("insert after") << "i" << 1 << 1 << "2"
                                  << "32";
    QTest::newRow("insert before") << "i" << 0 << 0 << "1"
                                   << "13";
    QTest::newRow("delete") << "d" << 0 << 1 << ""
                            << "";
    QTest::newRow("select") << "s" << 0 << 1 << ""
                            << "3";
    // An end of -1 is the end of the text; offsets out of range are taken to the nearest end.
    QTest::newRow("replace to the end") << "r" << 0 << -1 << "45"
                                        << "45";
    QTest::newRow("replace past the end") << "r" << 1 << 9 << "4"
                                          << "34";
    QTest::newRow("insert past the end") << "i" << 9 << 9 << "2"
                                         << "32";
    QTest::newRow("insert before the start") << "i" << -3 << -3 << "1"
                                             << "13";
    QTest::newRow("delete to the end") << "d" << 0 << -1 << ""
                                       << "";
    QTest::newRow("delete from before the start") << "d" << -4 << 1 << ""
                                                  << "";
    QTest::newRow("delete past the end") << "d" << 0 << 9 << ""
                                         << "";
    QTest::newRow("select to the end") << "s" << 0 << -1 << ""
                                       << "3";
    QTest::newRow("select from before the start") << "s" << -2 << 1 << ""
                                                  << "3";
    QTest::newRow("select past the end") << "s" << 0 << 7 << ""
                                         << "3";
}

void AccessibilityTest::speedFieldIsEditableThroughAssistiveTechnology()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, after);

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(window().Edit1());
    QAccessibleTextInterface* reading = field->textInterface();
    QAccessibleEditableTextInterface* editing = field->editableTextInterface();
    QVERIFY(reading && editing);
    QVERIFY(field->state().editable);
    // The expected results below are all worked out from this text: a "2" inserted at 1 gives
    // "32", a "1" inserted at 0 gives "13".
    QCOMPARE(reading->text(0, reading->characterCount()), QStringLiteral("3"));
    if (edit == QLatin1String("r"))
        editing->replaceText(start, end, text);
    else if (edit == QLatin1String("i"))
        editing->insertText(start, text);
    else if (edit == QLatin1String("d"))
        editing->deleteText(start, end);
    else
        reading->setSelection(0, start, end);
    // Read both from the widget and through the interface, so that the two cannot disagree.
    QCOMPARE(window().Edit1()->text(), after);
    QCOMPARE(reading->text(0, reading->characterCount()), after);
    if (edit == QLatin1String("s")) {
        QCOMPARE(reading->selectionCount(), 1);
        // Starts outside the valid offsets, so a call that fills in nothing is noticed.
        int selectedStart = -1;
        int selectedEnd = -1;
        reading->selection(0, &selectedStart, &selectedEnd);
        // The whole of the one-character text, however far out the offsets were.
        QCOMPARE(selectedStart, 0);
        QCOMPARE(selectedEnd, 1);
    }
}

void AccessibilityTest::speedFieldTellsWhereItsCharactersAre()
{
    QLineEdit* edit = window().Edit1();
    edit->setText(QStringLiteral("345"));
    // Puts the cursor between "3" and "4", so that characters on both sides of it are measured.
    edit->setCursorPosition(1);
    QAccessibleTextInterface* reading =
        QAccessible::queryAccessibleInterface(edit)->textInterface();
    // In screen coordinates, as the rectangles from characterRect are.
    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    // Used only for the failure message, where the bare numbers of the rectangles are needed.
    const auto describe = [](const QRect& rect) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    };
    // Within the field and side by side, left to right, on either side of the cursor.
    QRect previous;
    for (int offset = 0; offset < 3; ++offset) {
        const QRect character = reading->characterRect(offset);
        const QString where = describe(character) + QStringLiteral(" after ") + describe(previous) +
                              QStringLiteral(" in ") + describe(field);
        QVERIFY2(field.contains(character) && !character.isEmpty(), qPrintable(where));
        // Uses left + width because QRect::right() is one pixel short of the edge. One pixel
        // either way is allowed for rounding.
        if (offset > 0)
            QVERIFY2(qAbs(character.left() - (previous.left() + previous.width())) <= 1,
                     qPrintable(where));
        previous = character;
    }
    // Offset 3 is just past the last character, where there is nothing to measure.
    QVERIFY(reading->characterRect(3).isEmpty());
}

void AccessibilityTest::aCharacterOutsideTheBasicPlaneIsMeasuredWhole()
{
    // "4😀5": the emoji is the surrogate pair at 1 and 2.
    QLineEdit* edit = window().Edit1();
    // \U takes exactly eight hex digits, so the last 5 is a character of its own, at offset 3 in
    // UTF-16 units.
    edit->setText(QStringLiteral("4\U0001F6005"));
    edit->setCursorPosition(0);
    QAccessibleTextInterface* reading =
        QAccessible::queryAccessibleInterface(edit)->textInterface();
    const QRect emoji = reading->characterRect(1);
    QCOMPARE(emoji.width(),
             QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("\U0001F600")));
    // Either half of the pair must give the rectangle of the whole emoji, not half of it or an
    // empty one.
    QCOMPARE(reading->characterRect(2), emoji);
    // The "5" has to begin where the emoji ends, again within a pixel.
    QVERIFY(qAbs(reading->characterRect(3).left() - (emoji.left() + emoji.width())) <= 1);
}

void AccessibilityTest::boxesAreReadAloud_data()
{
    // An empty text selects the instruction box, so a row for the error box needs some text.
    QTest::addColumn<QString>("typed"); // the instruction where empty
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("read");

    QTest::newRow("instruction") << QString() << int(QAccessible::Dialog)
                                 << QStringLiteral("              Ormiquanta v1            \n"
                                                   "  Называй цвет которым сделана надпись.\n"
                                                   "З.Ы.   Это не так-то просто \n");
    QTest::newRow("error") << "abc" << int(QAccessible::AlertMessage)
                           << "'abc' is not a valid integer value.";
    // As typed, without the isolation that keeps it from reordering the message when drawn;
    // controls that have no printable form as their symbols.
    QTest::newRow("right to left")
        << QStringLiteral("\u05D0\u05D1") << int(QAccessible::AlertMessage)
        << QStringLiteral("'\u05D0\u05D1' is not a valid integer value.");
    // The tab stays as it is, while escape, U+001B, is read as its symbol U+241B.
    QTest::newRow("controls") << QStringLiteral("a\tb\u001B") << int(QAccessible::AlertMessage)
                              << QStringLiteral("'a\tb\u241B' is not a valid integer value.");
}

void AccessibilityTest::boxesAreReadAloud()
{
    QFETCH(QString, typed);
    QFETCH(int, role);
    QFETCH(QString, read);

    // Set at the end of the callback, so it stays false if the box never opens or a check inside
    // fails and returns early.
    bool checked = false;
    window().boxes().whileOpen = [&](MessageDialog& box) {
        // Accepted before the checks, because a failing QCOMPARE returns from the lambda and would
        // leave the box open. The box can still be queried after this.
        box.accept();
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(int(dialog->role()), role);
        // The text is a label inside the box, which screen readers read when it opens.
        auto* textView = box.findChild<MessageTextView*>(QStringLiteral("messageText"));
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(textView);
        QCOMPARE(text->role(), QAccessible::StaticText);
        // indexOfChild gives -1 for an interface that is not a direct child.
        QVERIFY(dialog->indexOfChild(text) >= 0);
        QCOMPARE(text->text(QAccessible::Name), read);
        QAccessibleTextInterface* textInterface = text->textInterface();
        QVERIFY(textInterface);
        // Both sides count UTF-16 units.
        QCOMPARE(textInterface->characterCount(), read.size());
        QCOMPARE(textInterface->text(0, textInterface->characterCount()), read);
        // The end offset is exclusive: 1 to 4 is three characters, hence mid(1, 3).
        QCOMPARE(textInterface->text(1, 4), read.mid(1, 3));
        // The icon, where there is one, is named: no unnamed image.
        if (auto* icon = box.findChild<QLabel*>(QStringLiteral("messageIcon")))
            QCOMPARE(QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name),
                     QStringLiteral("Ошибка"));
        checked = true;
    };
    if (typed.isEmpty())
        MessageDialog::showInstruction(&window().form());
    else
        window().start(typed);
    // Retries while events are processed, in case the box opens only after the call has returned.
    QTRY_VERIFY(checked);
}

// The .moc include after this brings in the meta-object code, needed because the Q_OBJECT class is
// defined in a .cpp file.
ORMIQUANTA_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
