// How steadily the words come: drives the window's own pacing timer at speeds 1 to 5 on a real
// Qt event loop and measures each tick against its due time, anchored to the first tick so that
// drift shows. In the same run, and on the same loop, plain QTimers of Qt's default (coarse)
// kind at the same periods give the baseline.
//
// Usage: pace_benchmark [--ticks N] [--scenario plain|modal|busy|all]
//   plain  nothing else going on
//   modal  a modal message box open the whole time (its own nested event loop)
//   busy   another thread keeping a second core busy

#include "Application.h"
#include "BusyCore.h"
#include "MessageDialog.h"
#include "PacePeriod.h"
#include "QtPacingTimer.h"
#include "Spread.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Series {
    int speed = 0;
    std::uint32_t period = 0;
    std::vector<Clock::time_point> ticks;
};

// Milliseconds off the due time: early counts as much as late (a coarse timer may be either).
// Drift is signed: how far the last tick stands from where a perfect clock would put it.
struct Figures {
    double median = 0, p99 = 0, max = 0, drift = 0;
};

Figures figuresOf(const Series& series, int ticks)
{
    std::vector<double> deviation;
    const Clock::time_point anchor = series.ticks.front();
    for (int k = 1; k <= ticks; ++k) {
        const auto due = anchor + std::chrono::milliseconds(std::int64_t{series.period} * k);
        deviation.push_back(
            std::chrono::duration<double, std::milli>(series.ticks[std::size_t(k)] - due).count());
    }
    Figures figures;
    figures.drift = deviation.back();
    const Spread spread = spreadOf(std::move(deviation));
    figures.median = spread.median;
    figures.p99 = spread.p99;
    figures.max = spread.max;
    return figures;
}

std::string ratio(double baseline, double ours)
{
    // Against a floor of 0.1 ms, a resolution the figures cannot beat anyway.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f×", std::max(baseline, 0.1) / std::max(ours, 0.1));
    return text;
}

void runScenario(QApplication& application, const char* scenario, int ticks)
{
    std::vector<Series> ours(5), baseline(5);
    std::vector<std::unique_ptr<QtPacingTimer>> pacingTimers;
    std::vector<std::unique_ptr<QTimer>> plainTimers;
    QEventLoop loop;

    const auto done = [&] {
        for (const auto* group : {&ours, &baseline})
            for (const Series& series : *group)
                if (int(series.ticks.size()) <= ticks)
                    return false;
        return true;
    };
    const auto record = [&](Series& series) {
        series.ticks.push_back(Clock::now());
        if (int(series.ticks.size()) == ticks + 1 && done()) {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
            loop.quit();
        }
    };

    for (int speed = 1; speed <= 5; ++speed) {
        const std::uint32_t period = core::periodForSpeed(speed);
        Series& our = ours[std::size_t(speed - 1)];
        Series& their = baseline[std::size_t(speed - 1)];
        our = {speed, period, {}};
        their = {speed, period, {}};

        auto& pacing = pacingTimers.emplace_back(std::make_unique<QtPacingTimer>());
        QObject::connect(pacing.get(), &QtPacingTimer::timeout, pacing.get(),
                         [&record, &our] { record(our); });
        auto& plain = plainTimers.emplace_back(std::make_unique<QTimer>());
        QObject::connect(plain.get(), &QTimer::timeout, plain.get(),
                         [&record, &their] { record(their); });
    }

    std::optional<BusyCore> busy;
    if (std::strcmp(scenario, "busy") == 0)
        busy.emplace();
    if (std::strcmp(scenario, "modal") == 0) {
        // Opened from a posted event, as the error box is from a click, not from a timer.
        QMetaObject::invokeMethod(
            &application,
            [] {
                MessageDialog box(MessageDialog::Icon::None,
                                  QStringLiteral("Ticks go on behind me."));
                box.exec();
            },
            Qt::QueuedConnection);
    }

    for (std::size_t i = 0; i < 5; ++i) {
        pacingTimers[i]->setPeriod(ours[i].period);
        pacingTimers[i]->setEnabled(true);
        plainTimers[i]->start(int(baseline[i].period));
    }
    loop.exec();
    busy.reset();

    std::printf("\n%s, %d ticks a speed: |deviation| of each tick from its due time in ms, due "
                "times anchored to the first tick; drift = signed deviation of the last tick\n\n",
                scenario, ticks);
    std::printf("| speed | period | ours median | ours p99 | ours max | ours drift | "
                "default median | default p99 | default max | default drift | p99 default/ours | "
                "max default/ours |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < 5; ++i) {
        const Figures o = figuresOf(ours[i], ticks);
        const Figures b = figuresOf(baseline[i], ticks);
        std::printf(
            "| %d | %u ms | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %s | %s "
            "|\n",
            ours[i].speed, ours[i].period, o.median, o.p99, o.max, o.drift, b.median, b.p99, b.max,
            b.drift, ratio(b.p99, o.p99).c_str(), ratio(b.max, o.max).c_str());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    // No display needed: the timers are what is measured.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same event dispatcher as the program's; the baseline timers share it.
    Application::useQtEventDispatcher();
    QApplication application(argc, argv);

    int ticks = 100;
    std::string scenario = "all";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ticks") == 0)
            ticks = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--scenario") == 0)
            scenario = argv[i + 1];
    }
    for (const char* name : {"plain", "modal", "busy"})
        if (scenario == "all" || scenario == name)
            runScenario(application, name, ticks);
    return 0;
}
