/*
 * Holds the sizes that DpiFunctions gives for metrics, window frames and the message font against
 * what Windows itself reports. A default-constructed object stands for a system without the
 * per-monitor functions, while DpiFunctions::system() is the one for the running system. Expected
 * values are read from Windows at run time, so no pixel size is fixed here and the tests hold at
 * whatever resolution the system has.
 */
#include "DpiFunctions.h"

#include <gtest/gtest.h>

// Windows 7 has none of the per-monitor functions: there the program scales the system's own
// sizes from the system's resolution. At that resolution it must get what Windows gives, and at
// another the same sizes scaled.

namespace {

constexpr DWORD toolWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD toolWindowExStyle = WS_EX_TOOLWINDOW;

} // namespace

TEST(DpiFunctionsTest, WithoutThePerMonitorFunctionsTheSystemsResolutionHolds)
{
    const DpiFunctions windows7;
    const DpiFunctions& here = DpiFunctions::system();
    const int dpi = DpiFunctions::systemDpi();
    // STATIC is a system class, so nothing needs registering. The window is never shown, and its
    // place at 0, 0 is on the primary monitor.
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows7.windowDpi(window), dpi);
    EXPECT_EQ(here.windowDpi(window), dpi);
    DestroyWindow(window);

    for (const int metric : {SM_CXICON, SM_CXVSCROLL, SM_CXSMICON})
        EXPECT_EQ(windows7.systemMetric(metric, dpi), GetSystemMetrics(metric)) << metric;
    // AdjustWindowRectEx grows this client rectangle in place, so left and top go below zero.
    // FALSE means no menu.
    RECT expected{0, 0, 400, 297};
    AdjustWindowRectEx(&expected, toolWindowStyle, FALSE, toolWindowExStyle);
    const RECT frame =
        windows7.frameAround({0, 0, 400, 297}, toolWindowStyle, toolWindowExStyle, dpi);
    EXPECT_EQ(frame.left, expected.left);
    EXPECT_EQ(frame.top, expected.top);
    EXPECT_EQ(frame.right, expected.right);
    EXPECT_EQ(frame.bottom, expected.bottom);
    NONCLIENTMETRICSW metrics{};
    // Windows tells the structure's version by its size; without it the call fails and the metrics
    // stay zero.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_EQ(windows7.messageFont(dpi).lfHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_STREQ(windows7.messageFont(dpi).lfFaceName, metrics.lfMessageFont.lfFaceName);
}

TEST(DpiFunctionsTest, WithoutThePerMonitorFunctionsSizesScaleFromTheSystemsResolution)
{
    const DpiFunctions windows7;
    const int dpi = DpiFunctions::systemDpi();
    // For example, with a system at 96 and 32-pixel icons, asking for 192 must give 64.
    EXPECT_EQ(windows7.systemMetric(SM_CXICON, 2 * dpi), 2 * GetSystemMetrics(SM_CXICON));
    // An empty client area leaves only borders and caption, so the whole result must double. A
    // client size would be added unscaled and spoil the factor.
    RECT once{0, 0, 0, 0};
    AdjustWindowRectEx(&once, toolWindowStyle, FALSE, toolWindowExStyle);
    const RECT twice =
        windows7.frameAround({0, 0, 0, 0}, toolWindowStyle, toolWindowExStyle, 2 * dpi);
    EXPECT_EQ(twice.top, 2 * once.top);
    EXPECT_EQ(twice.bottom, 2 * once.bottom);
    EXPECT_EQ(twice.right - twice.left, 2 * (once.right - once.left));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // The height is usually negative, meaning character height, and doubling keeps the sign: -12
    // becomes -24.
    EXPECT_EQ(windows7.messageFont(2 * dpi).lfHeight, 2 * metrics.lfMessageFont.lfHeight);
}

TEST(DpiFunctionsTest, ThePerMonitorFunctionsAgreeWithTheSystemAtItsResolution)
{
    // Where Windows has them (Wine does), at the system's resolution they give what the
    // system-wide functions give.
    const DpiFunctions& here = DpiFunctions::system();
    const int dpi = DpiFunctions::systemDpi();
    EXPECT_EQ(here.systemMetric(SM_CXICON, dpi), GetSystemMetrics(SM_CXICON));
    RECT expected{0, 0, 400, 297};
    AdjustWindowRectEx(&expected, toolWindowStyle, FALSE, toolWindowExStyle);
    const RECT frame = here.frameAround({0, 0, 400, 297}, toolWindowStyle, toolWindowExStyle, dpi);
    // Only the frame's size is compared, not where its edges lie.
    EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
    EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
}
