// How steadily the words come on Windows: drives the program's own pacing timer (the exercise's
// timer rules on HighResolutionTimer, its ticks taken by the program's message loop, or posted to
// the window from the timer's thread in a loop the program does not own) at speeds 1 to 5. Beside
// it, in the same process and run, per speed: a bare high-resolution waitable timer on a thread of
// its own, waiting for each due time of a grid laid at its start, the floor of what the system
// gives with no message queue in between; and the floor of the program's design, the same thread
// posting each tick to the window, whose loop takes it (ticks must reach loops the program does not
// own, so they must be able to come as queued messages). Each tick is measured against its due time
// on the grid laid when its timer started, so that drift shows; the posted floor's ticks also when
// its thread woke, which splits its time into the thread's wake-up and the post and the loop.
//
// Usage: pace_benchmark [--ticks N] [--scenario plain|modal|busy|foreign|all]
//   plain    nothing else going on
//   modal    the instruction box open the whole time (its own message loop)
//   busy     another thread keeping a second core busy
//   foreign  a bare GetMessage loop in place of the program's, as a menu's or a window being
//            moved runs: the program's ticks come by message only

#include "BusyCore.h"
#include "HighResolutionTimer.h"
#include "MessageDialog.h"
#include "MessageLoop.h"
#include "PacePeriod.h"
#include "PacingTimer.h"
#include "Spread.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Missing from the MinGW-w64 headers Debian ships.
constexpr DWORD createWaitableTimerHighResolution = 0x00000002;

constexpr int speeds = 5;
// One message a speed for the pacing timers' ticks, then the runs' own.
constexpr UINT firstTickMessage = WM_APP + 1;
constexpr UINT bareDoneMessage = firstTickMessage + speeds;
constexpr UINT openBoxMessage = bareDoneMessage + 1;
// One message a speed for the posted floor's ticks: lParam, when its thread woke.
constexpr UINT firstFloorMessage = openBoxMessage + 1;

LONGLONG countsPerSecond = 1;

LONGLONG now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double milliseconds(LONGLONG counts)
{
    return double(counts) * 1000.0 / double(countsPerSecond);
}

struct Series {
    int speed = 0;
    std::uint32_t period = 0;
    std::vector<LONGLONG> ticks; // the k-th due at start + k periods, from k = 1
    LONGLONG start = 0;
    int sent = 0; // of the program's ticks, those its own loop took as it woke
};

// Milliseconds off the due time: early counts as much as late. Drift is signed: how far the
// last tick stands from its due time. The trend, in ms a minute, is the slope of a line through
// every tick's signed deviation that late ticks do not pull: drift that one late last tick
// cannot fake, nor hide.
struct Figures {
    double median = 0, p99 = 0, max = 0, drift = 0, trend = 0;
};

Figures figuresOf(const Series& series, int ticks)
{
    std::vector<double> deviation;
    const LONGLONG period = LONGLONG{series.period} * countsPerSecond / 1000;
    for (int k = 1; k <= ticks + 1; ++k)
        deviation.push_back(
            milliseconds(series.ticks[std::size_t(k - 1)] - (series.start + k * period)));
    Figures figures;
    figures.drift = deviation.back();
    // Theil-Sen: the median of the slopes between every two ticks.
    std::vector<double> slopes;
    for (std::size_t i = 0; i < deviation.size(); ++i)
        for (std::size_t j = i + 1; j < deviation.size(); ++j)
            slopes.push_back((deviation[j] - deviation[i]) /
                             (double(series.period) * double(j - i) / 60'000.0));
    if (!slopes.empty()) {
        std::nth_element(slopes.begin(), slopes.begin() + std::ptrdiff_t(slopes.size() / 2),
                         slopes.end());
        figures.trend = slopes[slopes.size() / 2];
    }
    const Spread spread = spreadOf(std::move(deviation));
    figures.median = spread.median;
    figures.p99 = spread.p99;
    figures.max = spread.max;
    return figures;
}

// The program's pacing timer on its system timer, as the window holds them: the scheduler
// first, so that it outlives the timer that runs on it.
struct Pacer {
    HighResolutionTimer source;
    core::PacingTimer timer{source};
};

struct Run {
    int ticks = 0;
    HWND window = nullptr;
    std::array<Pacer, speeds> pacers;
    std::array<Series, speeds> ours, bare;
    // The posted floor: when each tick came to the window, and when its thread woke for it.
    std::array<Series, speeds> floor, floorWoke;
    int bareDone = 0;
    bool bareHighResolution = true;

    bool done() const
    {
        const auto complete = [this](const Series& s) { return int(s.ticks.size()) > ticks; };
        return bareDone == 2 * speeds && std::all_of(ours.begin(), ours.end(), complete) &&
               std::all_of(floor.begin(), floor.end(), complete);
    }
};

Run* run = nullptr;

// The bare timer: relative waits, the only kind a high-resolution timer takes, each to the next
// due time of the grid laid at the start, so that waking late once does not move the rest. With
// `postMessage`, each tick is also posted to the window, with the time the thread woke.
void bareTimer(Series& series, int ticks, bool& highResolution, UINT postMessage)
{
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, createWaitableTimerHighResolution,
                                          TIMER_ALL_ACCESS);
    if (!timer) {
        highResolution = false;
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    const LONGLONG period = LONGLONG{series.period} * countsPerSecond / 1000;
    const LONGLONG start = series.start = now();
    series.ticks.reserve(std::size_t(ticks) + 1);
    for (LONGLONG k = 1; int(series.ticks.size()) <= ticks; ++k) {
        const LONGLONG remaining = (start + k * period - now()) * 10'000'000 / countsPerSecond;
        if (remaining > 0) {
            LARGE_INTEGER dueTime;
            dueTime.QuadPart = -remaining;
            SetWaitableTimer(timer, &dueTime, 0, nullptr, nullptr, FALSE);
            WaitForSingleObject(timer, INFINITE);
        }
        const LONGLONG woke = now();
        series.ticks.push_back(woke);
        if (postMessage)
            PostMessageW(run->window, postMessage, 0, static_cast<LPARAM>(woke));
    }
    CloseHandle(timer);
    PostMessageW(run->window, bareDoneMessage, 0, 0);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= firstTickMessage && message < firstTickMessage + speeds) {
        // Taken where the program's window would draw the next word.
        const LONGLONG at = now();
        const std::size_t i = message - firstTickMessage;
        Pacer& pacer = run->pacers[i];
        if (!pacer.source.takeTick(wParam))
            return 0;
        Series& series = run->ours[i];
        series.ticks.push_back(at);
        series.sent += lParam == HighResolutionTimer::sentTick;
        if (int(series.ticks.size()) > run->ticks)
            pacer.timer.setEnabled(false);
        if (run->done())
            PostQuitMessage(0);
        return 0;
    }
    if (message >= firstFloorMessage && message < firstFloorMessage + speeds) {
        const LONGLONG at = now();
        Series& series = run->floor[message - firstFloorMessage];
        if (int(series.ticks.size()) <= run->ticks)
            series.ticks.push_back(at);
        if (run->done())
            PostQuitMessage(0);
        return 0;
    }
    switch (message) {
    case bareDoneMessage:
        ++run->bareDone;
        if (run->done())
            PostQuitMessage(0);
        return 0;
    case openBoxMessage:
        // Returns when the run's end posts WM_QUIT: the box's loop passes it on to the main one.
        MessageDialog::showInstruction(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Sleeps until the performance counter reads `at`.
void sleepUntil(LONGLONG at)
{
    const LONGLONG left = at - now();
    if (left > 0)
        Sleep(DWORD(milliseconds(left)));
}

std::string ratio(double baseline, double ours)
{
    // Against a floor of 0.1 ms, a resolution the figures cannot beat anyway.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f×", std::max(ours, 0.1) / std::max(baseline, 0.1));
    return text;
}

void runScenario(HINSTANCE instance, const char* scenario, int ticks)
{
    Run state;
    run = &state;
    state.ticks = ticks;
    state.window =
        CreateWindowExW(0, L"PaceBenchmark", L"Pace benchmark", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        40, 40, 320, 120, nullptr, nullptr, instance, nullptr);
    if (!state.window) {
        std::fprintf(stderr, "pace_benchmark: cannot create the window\n");
        std::exit(1);
    }

    std::optional<BusyCore> busy;
    if (std::strcmp(scenario, "busy") == 0)
        busy.emplace();
    if (std::strcmp(scenario, "modal") == 0)
        PostMessageW(state.window, openBoxMessage, 0, 0);

    // Every timer on a phase of its own, 30 ms apart within the shortest period, so that no two
    // wake together: each is measured as it would run alone in its program.
    std::array<std::thread, speeds> bareThreads, floorThreads;
    const LONGLONG phase = countsPerSecond * 3 / 100;
    const LONGLONG start = now();
    for (int i = 0; i < speeds; ++i) {
        const std::uint32_t period = core::periodForSpeed(i + 1);
        state.ours[std::size_t(i)] = {i + 1, period, {}};
        state.bare[std::size_t(i)] = {i + 1, period, {}};
        state.floor[std::size_t(i)] = {i + 1, period, {}};
        state.floorWoke[std::size_t(i)] = {i + 1, period, {}};
        state.ours[std::size_t(i)].ticks.reserve(std::size_t(ticks) + 1);
        Pacer& pacer = state.pacers[std::size_t(i)];
        pacer.source.postTo(state.window, firstTickMessage + UINT(i));
        sleepUntil(start + 3 * i * phase);
        pacer.timer.setPeriod(period);
        // The timer lays its grid a few microseconds later, within the arming.
        state.ours[std::size_t(i)].start = now();
        pacer.timer.setEnabled(true);
        sleepUntil(start + (3 * i + 1) * phase);
        bareThreads[std::size_t(i)] =
            std::thread(bareTimer, std::ref(state.bare[std::size_t(i)]), ticks,
                        std::ref(state.bareHighResolution), UINT{0});
        sleepUntil(start + (3 * i + 2) * phase);
        floorThreads[std::size_t(i)] =
            std::thread(bareTimer, std::ref(state.floorWoke[std::size_t(i)]), ticks,
                        std::ref(state.bareHighResolution), firstFloorMessage + UINT(i));
    }
    if (std::strcmp(scenario, "foreign") == 0) {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } else {
        MessageLoop::run();
    }
    for (std::thread& thread : bareThreads)
        thread.join();
    for (std::thread& thread : floorThreads)
        thread.join();
    for (std::size_t i = 0; i < speeds; ++i)
        state.floor[i].start = state.floorWoke[i].start;
    busy.reset();
    DestroyWindow(state.window);

    std::printf("\n%s, %d ticks a speed: |deviation| of each tick from its due time in ms, on the "
                "grid laid when its timer started; drift = signed deviation of the last tick\n\n",
                scenario, ticks + 1);
    std::printf("| speed | period | ours median | ours p99 | ours max | ours drift | bare median | "
                "bare p99 | bare max | bare drift | p99 ours - bare | p99 ours/bare | max "
                "ours/bare |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::array<Figures, speeds> ours, bare;
    for (std::size_t i = 0; i < speeds; ++i) {
        const Figures& o = ours[i] = figuresOf(state.ours[i], ticks);
        const Figures& b = bare[i] = figuresOf(state.bare[i], ticks);
        std::printf("| %d | %u ms | %.3f | %.3f | %.3f | %+.3f | %.3f | %.3f | %.3f | %+.3f | "
                    "%+.3f | %s | %s |\n",
                    state.ours[i].speed, state.ours[i].period, o.median, o.p99, o.max, o.drift,
                    b.median, b.p99, b.max, b.drift, o.p99 - b.p99, ratio(b.p99, o.p99).c_str(),
                    ratio(b.max, o.max).c_str());
    }
    std::printf("\nAgainst the floor of the design, a bare thread's high-resolution timer posting "
                "to a window whose loop takes the tick: |deviation| in ms, and where the floor's "
                "time goes (its thread's wake-up against the due time; the post and the loop, "
                "from the wake-up to the window)\n\n");
    std::printf(
        "| speed | ours median | ours p99 | ours ticks taken by its loop | floor median | floor "
        "p99 | floor max | floor trend | p99 ours - floor | wake-up p99 | post and loop median | "
        "post and loop p99 | post and loop max |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < speeds; ++i) {
        const Figures f = figuresOf(state.floor[i], ticks);
        const Figures woke = figuresOf(state.floorWoke[i], ticks);
        std::vector<double> postAndLoop;
        for (int k = 0; k <= ticks; ++k)
            postAndLoop.push_back(milliseconds(state.floor[i].ticks[std::size_t(k)] -
                                               state.floorWoke[i].ticks[std::size_t(k)]));
        const Spread hop = spreadOf(std::move(postAndLoop));
        std::printf("| %d | %.3f | %.3f | %d of %d | %.3f | %.3f | %.3f | %+.3f /min | %+.3f | "
                    "%.3f | %.3f | %.3f | %.3f |\n",
                    state.ours[i].speed, ours[i].median, ours[i].p99, state.ours[i].sent, ticks + 1,
                    f.median, f.p99, f.max, f.trend, ours[i].p99 - f.p99, woke.p99, hop.median,
                    hop.p99, hop.max);
    }
    std::printf("\nDrift: the last tick's signed deviation in ms, and the trend through all ticks "
                "in ms a minute (Theil-Sen: the median slope between any two ticks)\n\n");
    std::printf("| speed | run | ours drift | ours trend | bare drift | bare trend |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < speeds; ++i)
        std::printf("| %d | %.1f s | %+.3f | %+.3f /min | %+.3f | %+.3f /min |\n",
                    state.ours[i].speed, double(state.ours[i].period) * (ticks + 1) / 1000.0,
                    ours[i].drift, ours[i].trend, bare[i].drift, bare[i].trend);
    if (!state.bareHighResolution)
        std::printf("\n(the bare timers are ordinary ones: no high-resolution timer here)\n");
    std::fflush(stdout);
    run = nullptr;
}

// Wine's version, from the export only Wine's ntdll has; empty on Windows.
std::string wineVersion()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    using Version = const char*(CDECL*)();
    const auto get = ntdll ? reinterpret_cast<Version>(
                                 reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
                           : nullptr;
    return get ? get() : "";
}

} // namespace

int main(int argc, char* argv[])
{
    int ticks = 120;
    std::string scenario = "plain";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ticks") == 0)
            ticks = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--scenario") == 0)
            scenario = argv[i + 1];
    }

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    countsPerSecond = frequency.QuadPart;

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PaceBenchmark";
    RegisterClassExW(&windowClass);

    const std::string wine = wineVersion();
    const HighResolutionTimer probe;
    std::printf("Running %s; performance counter at %lld Hz; the pacing timer's system timer is "
                "%s\n",
                wine.empty() ? "on Windows" : ("under Wine " + wine).c_str(),
                static_cast<long long>(countsPerSecond),
                probe.isHighResolution()
                    ? "a high-resolution waitable timer (HighResolutionTimer::isHighResolution())"
                    : "an ordinary waitable timer, with the system's timer resolution at 1 ms");
    std::fflush(stdout);

    for (const char* name : {"plain", "modal", "busy", "foreign"})
        if (scenario == "all" || scenario == name)
            runScenario(instance, name, ticks);
    return 0;
}
