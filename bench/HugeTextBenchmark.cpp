// How the window copes with a huge pasted speed text: for texts of 10 kB to 16 MB, the time to
// paste it into the speed field, the time from pressing Start to the error box drawn, and the CPU
// the idle window then takes with that text in the focused field, beside the same figures for
// the text "abc" measured in the same run.
//
// Usage: huge_text_benchmark [--largest MEGABYTES] [--kind digits|cyrillic]

#include "Application.h"
#include "MessageDialog.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Figures {
    double pasteSeconds = 0;
    double boxSeconds = 0;
    double idleCpuPercent = 0;
};

// Waits for the error box, notes when its text has been drawn, and answers it.
class BoxWatcher final : public QObject {
public:
    QElapsedTimer sincePress;
    double drawnAfter = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && drawnAfter < 0 && watched->parent() &&
            watched->parent()->objectName() == QLatin1String("messageText")) {
            drawnAfter = double(sincePress.nsecsElapsed()) / 1e9;
            auto* box = qobject_cast<MessageDialog*>(static_cast<QWidget*>(watched)->window());
            QTimer::singleShot(0, box, &QDialog::accept);
        }
        return false;
    }
};

Figures measure(TForm1& form, const QString& text)
{
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* start = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    Figures figures;

    // As a paste does: everything selected, then replaced.
    edit->setFocus();
    edit->selectAll();
    QElapsedTimer clock;
    clock.start();
    edit->insert(text);
    QCoreApplication::processEvents();
    figures.pasteSeconds = double(clock.nsecsElapsed()) / 1e9;

    BoxWatcher watcher;
    qApp->installEventFilter(&watcher);
    watcher.sincePress.start();
    QTimer::singleShot(0, start, &QPushButton::click);
    while (watcher.drawnAfter < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watcher);
    figures.boxSeconds = watcher.drawnAfter;

    // Idle with the text in the focused field: the cursor blinks, nothing else happens.
    edit->setFocus();
    QTest::qWait(500);
    const double cpuBefore = processCpuSeconds();
    QTest::qWait(3000);
    figures.idleCpuPercent = (processCpuSeconds() - cpuBefore) / 3.0 * 100.0;
    return figures;
}

// Qt's own cost: a bare QLineEdit of the speed field's size with the same text, focused, its
// cursor blinking at Qt's own pace.
double bareLineEditIdleCpuPercent(const QString& text, int cursorFlashTime)
{
    QGuiApplication::styleHints()->setCursorFlashTime(cursorFlashTime);
    QLineEdit edit;
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.resize(25, 21);
    edit.show();
    edit.setText(text);
    edit.activateWindow();
    edit.setFocus();
    QTest::qWait(500);
    const double cpuBefore = processCpuSeconds();
    QTest::qWait(3000);
    return (processCpuSeconds() - cpuBefore) / 3.0 * 100.0;
}

QString textOf(qsizetype bytes, const std::string& kind)
{
    // Two bytes a Cyrillic letter in UTF-8, one a digit: the same number of bytes either way.
    if (kind == "cyrillic")
        return QString(bytes / 2, QChar(char16_t(0x0416)));
    return QString(bytes, QLatin1Char('7'));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application::useQtEventDispatcher();
    Application application(argc, argv);

    qsizetype largest = 16;
    std::string kind = "digits";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--largest") == 0)
            largest = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--kind") == 0)
            kind = argv[i + 1];
    }

    const int cursorFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    TForm1 form;
    form.show();
    // The instruction message first, answered as soon as it shows.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget()))
            box->accept();
    });
    dismiss.start(10);
    QTest::qWait(1000);
    dismiss.stop();

    const Figures baseline = measure(form, QStringLiteral("abc"));
    std::printf("huge speed texts (%s), against \"abc\" in the same run: paste %.4f s, "
                "box drawn %.4f s after Start, idle CPU %.2f %%\n\n",
                kind.c_str(), baseline.pasteSeconds, baseline.boxSeconds, baseline.idleCpuPercent);
    std::printf("| size | paste | Start to box drawn | box per MB | idle CPU | idle CPU - abc's "
                "| bare QLineEdit idle CPU |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::vector<qsizetype> sizes{10'000, 100'000, 1'000'000};
    for (qsizetype megabytes = 4; megabytes <= largest; megabytes *= 2)
        sizes.push_back(megabytes * 1'000'000);
    for (const qsizetype bytes : sizes) {
        const QString text = textOf(bytes, kind);
        const Figures f = measure(form, text);
        const double bare = bareLineEditIdleCpuPercent(text, cursorFlashTime);
        form.activateWindow();
        std::printf("| %.2f MB | %.3f s | %.3f s | %.3f s | %.2f %% | %+.2f %% | %.2f %% |\n",
                    double(bytes) / 1e6, f.pasteSeconds, f.boxSeconds,
                    f.boxSeconds / (double(bytes) / 1e6), f.idleCpuPercent,
                    f.idleCpuPercent - baseline.idleCpuPercent, bare);
        std::fflush(stdout);
    }
    return 0;
}
