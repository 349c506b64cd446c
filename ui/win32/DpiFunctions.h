#pragma once

#include <windows.h>

// The screen resolution a window is drawn at, and the system's sizes at that resolution. Windows
// 10 1607 and later give them per monitor (GetDpiForWindow and the ...ForDpi functions), 8.1 the
// resolution alone (GetDpiForMonitor); Windows 7 and 8 have one resolution for the whole
// system, and there the system's sizes are scaled from it. The newer functions are looked up at
// run time, so that the program loads on Windows 7.
class DpiFunctions {
public:
    // None of the newer functions: what Windows 7 gives.
    DpiFunctions() = default;
    // Whichever of them this Windows has.
    static const DpiFunctions& system();

    // The resolution `window` is drawn at: its monitor's where Windows knows it.
    int windowDpi(HWND window) const;
    // GetSystemMetrics's size `index` at `dpi`.
    int systemMetric(int index, int dpi) const;
    // The window rectangle around `client` for a window of these styles at `dpi`.
    RECT frameAround(RECT client, DWORD style, DWORD exStyle, int dpi) const;
    // The system's font for message boxes at `dpi`.
    LOGFONTW messageFont(int dpi) const;

    // The resolution of the whole system: the one Windows 7 scales everything by.
    static int systemDpi();

private:
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

    GetDpiForWindowFunction getDpiForWindow_ = nullptr;
    GetDpiForMonitorFunction getDpiForMonitor_ = nullptr;
    GetSystemMetricsForDpiFunction getSystemMetricsForDpi_ = nullptr;
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi_ = nullptr;
    SystemParametersInfoForDpiFunction systemParametersInfoForDpi_ = nullptr;
};
