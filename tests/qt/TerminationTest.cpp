#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>

// The session's request to end, by signal, while the program is idle and while a handler never
// returns: exit code 0 either way; idle, the ordinary way, by its event loop. How soon it ends is
// a figure for the benchmark (bench/termination_benchmark.sh): here, a handler that never returns
// would hold a program without the watchdog for ever, so a generous bound still catches that.
class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithExitCodeZero_data();
    void endsWithExitCodeZero();
};

void TerminationTest::endsWithExitCodeZero_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("byTheEventLoop");

    QTest::newRow("SIGTERM, idle") << int(SIGTERM) << false << true;
    QTest::newRow("SIGINT, idle") << int(SIGINT) << false << true;
    QTest::newRow("SIGHUP, idle") << int(SIGHUP) << false << true;
    QTest::newRow("SIGTERM, a handler that never returns") << int(SIGTERM) << true << false;
    QTest::newRow("SIGINT, a handler that never returns") << int(SIGINT) << true << false;
    QTest::newRow("SIGHUP, a handler that never returns") << int(SIGHUP) << true << false;
}

void TerminationTest::endsWithExitCodeZero()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, busy);
    QFETCH(bool, byTheEventLoop);

    QProcess probe;
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(QStringLiteral(TERMINATION_PROBE),
                {busy ? QStringLiteral("busy") : QStringLiteral("ready")});
    QVERIFY(probe.waitForStarted());
    // Signalled once it says it is busy, or idle in its event loop: not after a guessed delay.
    const QByteArray sign = busy ? "busy\n" : "ready\n";
    QVERIFY2(
        QTest::qWaitFor([&] { return probe.canReadLine() || probe.waitForReadyRead(100); }, 10'000),
        "the probe never said it was ready");
    QCOMPARE(probe.readLine(), sign);

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QVERIFY(::kill(pid_t(probe.processId()), signalNumber) == 0);
    QVERIFY2(probe.waitForFinished(10'000), "the signal did not end the program within 10 s");
    const qint64 took = sinceSignal.elapsed();
    qInfo("ended in %lld ms", took);
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput().contains("left the event loop"), byTheEventLoop);
}

QTEST_GUILESS_MAIN(TerminationTest)
#include "TerminationTest.moc"
