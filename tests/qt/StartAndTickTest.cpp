/*
 * Checks what a press of Start does to the form's timer, its message boxes and the word label. A
 * table of rows feeds speed texts to window().start() and compares the timer's state and the
 * recorded boxes; the other tests look at when a word first appears, what goes on behind an open
 * error box, and what a tick puts in the label. Some let the timer fire in real time, others call
 * Timer1Timer() directly and need no waiting. Two helpers match the label's text and colour
 * against the trial table.
 */
#include "FormTestCase.h"
#include "MessageDialog.h"
#include "TestMain.h"
#include "TrialTable.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>

#include <map>

namespace {

// The ink each word may be shown in, from the trial table.
std::multimap<QString, QColor> inksByWord()
{
    // A multimap, since a word may stand in several rows with different inks; a plain map would
    // keep just the first of them.
    std::multimap<QString, QColor> inks;
    for (const core::Trial& trial : core::trialTable)
        inks.emplace(QString::fromUtf8(trial.word.data(), qsizetype(trial.word.size())),
                     QColor(trial.ink.red, trial.ink.green, trial.ink.blue));
    return inks;
}

bool showsARowOfTheTable(const QLabel& label)
{
    const auto inks = inksByWord();
    const QColor shown = label.palette().color(QPalette::WindowText);
    // Word and ink have to match as a pair: a word in an ink from another word's row gives false,
    // and so does a text the table lacks, for which the range is empty.
    const auto [first, last] = inks.equal_range(label.text());
    for (auto it = first; it != last; ++it)
        if (it->second == shown)
            return true;
    return false;
}

} // namespace

class StartAndTickTest : public FormTestCase {
    Q_OBJECT

private slots:
    // Qt Test finds this by the _data suffix and runs start() once for each row added here.
    void start_data();
    void start();
    void theFirstWordComesOnePeriodAfterThePress();
    void aFailedStartLeavesTheWordsChangingBehindTheErrorBox();
    void everyTickShowsARowOfTheTable();
    void theFirstTickDoesNotChangeTheWordsSize();
};

void StartAndTickTest::start_data()
{
    QTest::addColumn<QStringList>("presses"); // speed texts, each followed by Start
    QTest::addColumn<uint>("period");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ticking");
    QTest::addColumn<QStringList>("errors");

    // The periods of accepted speeds follow (6 - speed) * 500 ms: 3 gives 1500, 5 gives 500 and 0
    // gives 3000.
    QTest::newRow("3") << QStringList{"3"} << 1500u << true << true << QStringList{};
    // Speed 6 works out to a period of 0, which stops the ticking although the timer stays
    // enabled; in the next row a later press with 2 sets it going again at (6 - 2) * 500 = 2000.
    QTest::newRow("6 halts") << QStringList{"3", "6"} << 0u << true << false << QStringList{};
    QTest::newRow("2 resumes") << QStringList{"3", "6", "2"} << 2000u << true << true
                               << QStringList{};
    QTest::newRow("leading space") << QStringList{" 4"} << 1000u << true << true << QStringList{};
    QTest::newRow("plus sign") << QStringList{"+4"} << 1000u << true << true << QStringList{};
    QTest::newRow("0 is not bounded") << QStringList{"0"} << 3000u << true << true << QStringList{};
    // A refused text sets nothing: the timer keeps the 1000 it had before the press and stays
    // disabled. Speed 4 gives 1000 as well, so it is the enabled column that tells the two apart.
    QTest::newRow("abc from idle") << QStringList{"abc"} << 1000u << false << false
                                   << QStringList{"'abc' is not a valid integer value."};
    QTest::newRow("empty") << QStringList{""} << 1000u << false << false
                           << QStringList{"'' is not a valid integer value."};
    // White space is accepted in front of the number but not behind it.
    QTest::newRow("trailing space") << QStringList{"4 "} << 1000u << false << false
                                    << QStringList{"'4 ' is not a valid integer value."};
    // The second press fails, so the 500 set by speed 5 stays and the timer goes on ticking.
    QTest::newRow("abc while running") << QStringList{"5", "abc"} << 500u << true << true
                                       << QStringList{"'abc' is not a valid integer value."};
    // Every character reaches the box, a NUL and other control characters included.
    QTest::newRow("NUL") << QStringList{QStringLiteral("5\u0000abc")} << 1000u << false << false
                         << QStringList{
                                QStringLiteral("'5\u0000abc' is not a valid integer value.")};
    QTest::newRow("escape") << QStringList{QStringLiteral("\u001b[2J4")} << 1000u << false << false
                            << QStringList{
                                   QStringLiteral("'\u001b[2J4' is not a valid integer value.")};
    // A lone surrogate, which has no UTF-8 form, is shown as the replacement character.
    QTest::newRow("lone surrogate")
        << QStringList{QString(QChar(char16_t(0xD800))) + QStringLiteral("4")} << 1000u << false
        << false << QStringList{QStringLiteral("'\uFFFD4' is not a valid integer value.")};
    // Right-to-left text reaches the box as typed (the box isolates it; see MessageTextViewTest).
    QTest::newRow("right-to-left override")
        << QStringList{QStringLiteral("\u202eOK, set speed: 5")} << 1000u << false << false
        << QStringList{QStringLiteral("'\u202eOK, set speed: 5' is not a valid integer value.")};
    QTest::newRow("Arabic")
        << QStringList{QStringLiteral("\u0633\u0631\u0639\u0629 \u0665")} << 1000u << false << false
        << QStringList{
               QStringLiteral("'\u0633\u0631\u0639\u0629 \u0665' is not a valid integer value.")};
    QTest::newRow("markup stays text")
        << QStringList{"<b>4</b>", "<img src=x>"} << 1000u << false << false
        << QStringList{"'<b>4</b>' is not a valid integer value.",
                       "'<img src=x>' is not a valid integer value."};
}

void StartAndTickTest::start()
{
    QFETCH(QStringList, presses);
    QFETCH(uint, period);
    QFETCH(bool, enabled);
    QFETCH(bool, ticking);
    QFETCH(QStringList, errors);

    // The presses share one window, so a later one starts from the state the earlier one left.
    for (const QString& text : presses)
        window().start(text);

    QtPacingTimer* timer = window().Timer1();
    QCOMPARE(timer->period(), period);
    QCOMPARE(timer->isEnabled(), enabled);
    QCOMPARE(timer->isRunning(), ticking);

    const auto& boxes = window().boxes().boxes();
    // The count is compared first because QCOMPARE leaves the function on a mismatch, which keeps
    // the index i + 1 below within the recorded boxes.
    QCOMPARE(boxes.size(), std::size_t(1) + std::size_t(errors.size())); // the instruction first
    for (qsizetype i = 0; i < errors.size(); ++i) {
        const ModalCatcher::Box& box = boxes[std::size_t(i) + 1];
        QCOMPARE(box.text, errors[i]);
        QCOMPARE(box.title, QStringLiteral("Ormiquanta"));
        QVERIFY(box.hasIcon);
        QVERIFY(box.okIsDefault);
    }
}

void StartAndTickTest::theFirstWordComesOnePeriodAfterThePress()
{
    QElapsedTimer sincePress;
    window().start(QStringLiteral("5"));
    // The clock starts after start() has returned, a little later than the timer, so a full period
    // of 500 ms may measure slightly short; the bound of 490 leaves room for that.
    sincePress.start();
    QCOMPARE(window().Label1()->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!window().Label1()->text().isEmpty(), 5000);
    // Never earlier than the period; how much later depends on the machine's load.
    QVERIFY2(sincePress.elapsed() >= 490, qPrintable(QString::number(sincePress.elapsed())));
}

void StartAndTickTest::aFailedStartLeavesTheWordsChangingBehindTheErrorBox()
{
    window().start(QStringLiteral("5"));
    QSignalSpy ticks(window().Timer1(), &QtPacingTimer::timeout);
    int ticksWhileOpen = 0;
    // Has to be set before the press that brings up the error box. It holds no QVERIFY, which
    // would return from the lambda alone; the count goes out through ticksWhileOpen and is checked
    // after the box has closed.
    window().boxes().whileOpen = [&](MessageDialog& box) {
        // The spy has been counting since the press with 5, so the ticks that arrive with the box
        // open are the difference from here.
        const int before = int(ticks.size());
        [[maybe_unused]] const bool ticked =
            QTest::qWaitFor([&] { return ticks.size() - before >= 2; }, 5000);
        ticksWhileOpen = int(ticks.size()) - before;
        box.accept();
    };
    window().start(QStringLiteral("abc"));
    QTRY_COMPARE_WITH_TIMEOUT(window().boxes().boxes().size(), std::size_t(2), 5000);
    QVERIFY2(ticksWhileOpen >= 2, qPrintable(QString::number(ticksWhileOpen)));
    QVERIFY(showsARowOfTheTable(*window().Label1()));
    QCOMPARE(window().Timer1()->period(), 500u);
}

void StartAndTickTest::everyTickShowsARowOfTheTable()
{
    TForm1& form = window().form();
    QLabel* label = window().Label1();
    QSet<QString> seen;
    // The handler is called directly, so no period has to pass, and 300 calls give the eight words
    // ample chance to come up.
    for (int tick = 0; tick < 300; ++tick) {
        form.Timer1Timer(window().Timer1());
        QVERIFY(showsARowOfTheTable(*label));
        QCOMPARE(label->font().pointSize(), 28);
        QVERIFY(label->font().bold());
        seen.insert(label->text());
    }
    QCOMPARE(seen.size(), 8); // every word of the table came up
}

void StartAndTickTest::theFirstTickDoesNotChangeTheWordsSize()
{
    QLabel* label = window().Label1();
    const QFont before = label->font();
    window().form().Timer1Timer(window().Timer1());
    // QFontInfo gives the pixel size of the font in use, even where the QFont was set in points.
    // At 96 dots per inch 28 pt is 28 * 96 / 72 = 37.3, hence 37.
    QCOMPARE(QFontInfo(label->font()).pixelSize(), QFontInfo(before).pixelSize());
    QCOMPARE(QFontInfo(label->font()).pixelSize(), 37);
    QCOMPARE(label->font().family(), before.family());
}

// The .moc include after this has to stay: Q_OBJECT in a .cpp file needs its generated code
// compiled in here, after the class.
ORMIQUANTA_TEST_MAIN(StartAndTickTest)
#include "StartAndTickTest.moc"
