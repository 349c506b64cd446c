/*
 * Puts the window through long runs and checks that it ends in the right state. One test
 * alternates good and bad speed texts and compares the timer with the last good one; the other
 * lets the timer tick 20,000 times, checking the label at each tick and the memory growth at the
 * end.
 */
#include "FormTestCase.h"
#include "TestMain.h"
#include "TrialTable.h"

#include <QEventLoop>
#include <QFile>
#include <QTest>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

// Resident memory of this process, from the kernel's own count.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages, taken here as 4096 bytes each: 2,500 pages give
    // 10,240,000 bytes. The result is -1 where the count cannot be read.
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true; // its quarantine holds freed memory on purpose
#else
constexpr bool underAddressSanitizer = false;
#endif

} // namespace

class ReliabilityTest : public FormTestCase {
    Q_OBJECT

private slots:
    void aThousandStartsLeaveThePaceOfTheLastGoodText();
    void twentyThousandTicksShowTableRowsInSteadyMemory();
};

void ReliabilityTest::aThousandStartsLeaveThePaceOfTheLastGoodText()
{
    // A good text and the period it sets; a bad one changes nothing.
    const std::vector<std::pair<QString, uint>> good{
        {"1", 2500u},  {"2", 2000u},  {"3", 1500u}, {"4", 1000u}, {"5", 500u},
        {" 3", 1500u}, {"+2", 2000u}, {"0", 3000u}, {"6", 0u},    {"$5", 500u}};
    const QStringList bad{"abc", "", "4 ", "-", "0x", "<b>5</b>", "99999999999"};
    // A fixed seed, so that a failing sequence of presses comes back on the next run.
    std::mt19937 random(20261215);
    uint expected = 0;
    // Even presses are good and odd ones bad, 500 of each. The last, 999, is bad, so the expected
    // period is the one set by press 998.
    for (int press = 0; press < 1000; ++press) {
        if (press % 2 == 0) {
            const auto& [text, period] = good[random() % good.size()];
            window().start(text);
            expected = period;
        } else {
            window().start(bad[qsizetype(random() % std::size_t(bad.size()))]);
        }
    }
    // The instruction shown at start-up, then one error box for each bad text.
    QCOMPARE(window().boxes().boxes().size(), std::size_t(1 + 500));
    QCOMPARE(window().Timer1()->period(), expected);
    QVERIFY(window().Timer1()->isEnabled());
    // A period of 0, as the text 6 sets, leaves the timer enabled but not running.
    QCOMPARE(window().Timer1()->isRunning(), expected != 0);
}

void ReliabilityTest::twentyThousandTicksShowTableRowsInSteadyMemory()
{
    std::set<std::pair<QString, QRgb>> rows;
    for (const core::Trial& trial : core::trialTable)
        rows.emplace(QString::fromUtf8(trial.word.data(), qsizetype(trial.word.size())),
                     qRgb(trial.ink.red, trial.ink.green, trial.ink.blue));

    QLabel* label = window().Label1();
    int ticks = 0;
    int strayTicks = 0;
    qint64 afterFirstThousand = 0;
    // Connected after the window's own handler, so it sees what each tick left on the display.
    connect(window().Timer1(), &QtPacingTimer::timeout, this, [&] {
        ++ticks;
        const auto shown =
            std::make_pair(label->text(), label->palette().color(QPalette::WindowText).rgb());
        if (!rows.count(shown))
            ++strayTicks;
        if (ticks == 1000)
            afterFirstThousand = residentBytes();
    });

    // A plain event loop: QTest::qWaitFor sleeps between its looks and would slow the ticks.
    QEventLoop loop;
    // Connected after the counting handler, so it sees the count already raised and quits at tick
    // 20,000; ahead of it, it would quit one tick late.
    connect(window().Timer1(), &QtPacingTimer::timeout, &loop, [&] {
        if (ticks >= 20'000)
            loop.quit();
    });
    // Bounds the wait at four minutes; if this ends the loop first, the tick count below fails
    // instead of the test hanging.
    QTimer::singleShot(240'000, &loop, &QEventLoop::quit);
    window().Timer1()->setPeriod(1);
    window().Timer1()->setEnabled(true);
    loop.exec();
    QCOMPARE(ticks, 20'000);
    window().Timer1()->setEnabled(false);
    const qint64 atTheEnd = residentBytes();

    QCOMPARE(strayTicks, 0);
    qInfo("resident memory: %lld KiB after 1,000 ticks, %lld KiB after %d",
          afterFirstThousand / 1024, atTheEnd / 1024, ticks);
    // The allowance is 1 MiB over the 19,000 ticks since the first reading, about 55 bytes a tick.
    // Growth of 64 bytes a tick would come to 1,216,000 bytes and fail.
    if (!underAddressSanitizer)
        QVERIFY2(atTheEnd - afterFirstThousand <= 1024 * 1024,
                 qPrintable(QString::number(atTheEnd - afterFirstThousand)));
}

ORMIQUANTA_TEST_MAIN(ReliabilityTest)
#include "ReliabilityTest.moc"
