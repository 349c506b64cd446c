/*
 * Answers questions of resolution and size with the newest Windows function found at run time, and
 * falls back to older ones where a pointer is null or a call fails. system() fills the pointers
 * once. The fallbacks for sizes take the system-wide value and scale it by dpi / systemDpi(),
 * which is all a default-constructed object does.
 */
#include "DpiFunctions.h"

#include "FormLayout.h"
#include "SystemLibrary.h"

namespace {

// MDT_EFFECTIVE_DPI: the resolution the user chose for the monitor, the one to lay out by.
constexpr int effectiveDpi = 0;

} // namespace

const DpiFunctions& DpiFunctions::system()
{
    // Loaded once; user32 is loaded already, shcore (Windows 8.1 on) only where it is there.
    static const DpiFunctions functions = [] {
        DpiFunctions loaded;
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        loaded.getDpiForWindow_ =
            systemFunction<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
        loaded.getSystemMetricsForDpi_ =
            systemFunction<GetSystemMetricsForDpiFunction>(user32, "GetSystemMetricsForDpi");
        loaded.adjustWindowRectExForDpi_ =
            systemFunction<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
        loaded.systemParametersInfoForDpi_ = systemFunction<SystemParametersInfoForDpiFunction>(
            user32, "SystemParametersInfoForDpi");
        // Only windowDpi uses the monitor function, as its second choice, so shcore is not loaded
        // here where user32 has the first.
        if (!loaded.getDpiForWindow_)
            loaded.getDpiForMonitor_ = systemFunction<GetDpiForMonitorFunction>(
                loadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
        return loaded;
    }();
    return functions;
}

int DpiFunctions::systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Callers divide by this, so a failed query, which reads 0, gives the layout's resolution
    // instead.
    return dpi > 0 ? dpi : shell::form::designDpi;
}

int DpiFunctions::windowDpi(HWND window) const
{
    if (getDpiForWindow_) {
        // 0 means the window handle was not valid; the search then goes on below.
        if (const UINT dpi = getDpiForWindow_(window))
            return static_cast<int>(dpi);
    }
    if (getDpiForMonitor_) {
        UINT dpiX = 0;
        UINT dpiY = 0;
        if (SUCCEEDED(getDpiForMonitor_(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                        effectiveDpi, &dpiX, &dpiY)) &&
            dpiY > 0)
            return static_cast<int>(dpiY);
    }
    return systemDpi();
}

int DpiFunctions::systemMetric(int index, int dpi) const
{
    if (getSystemMetricsForDpi_)
        return getSystemMetricsForDpi_(index, static_cast<UINT>(dpi));
    // A 16-pixel metric on a 96 dpi system becomes 24 at 144 dpi.
    return MulDiv(GetSystemMetrics(index), dpi, systemDpi());
}

RECT DpiFunctions::frameAround(RECT client, DWORD style, DWORD exStyle, int dpi) const
{
    RECT frame = client;
    if (adjustWindowRectExForDpi_ &&
        adjustWindowRectExForDpi_(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        return frame;
    // The system's borders and caption, scaled from the system's resolution.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int system = systemDpi();
    // Only the margins are scaled, each side on its own, and the client area stays as given: 8
    // pixels of border at 96 dpi become 12 at 144.
    return {client.left - MulDiv(client.left - frame.left, dpi, system),
            client.top - MulDiv(client.top - frame.top, dpi, system),
            client.right + MulDiv(frame.right - client.right, dpi, system),
            client.bottom + MulDiv(frame.bottom - client.bottom, dpi, system)};
}

LOGFONTW DpiFunctions::messageFont(int dpi) const
{
    NONCLIENTMETRICSW metrics{};
    // The call fails unless the structure states its own size.
    metrics.cbSize = sizeof metrics;
    if (systemParametersInfoForDpi_ &&
        systemParametersInfoForDpi_(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                    static_cast<UINT>(dpi)))
        return metrics.lfMessageFont;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // lfHeight keeps its sign through MulDiv: -12 at 96 dpi becomes -18 at 144.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
    return metrics.lfMessageFont;
}
