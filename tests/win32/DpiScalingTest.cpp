#include "DpiFunctions.h"
#include "FormLayout.h"
#include "GdiFont.h"
#include "MessageDialog.h"
#include "WindowUnderTest.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

// The window and the boxes at the screen's resolution, whatever it is: run once in the suite,
// and by Win32Dpi_* at 96, 120, 144 and 192 dots per inch (LogPixels set before start).

namespace {

// Whether MEASURED is EXPECTED within `percent`.
bool within(int measured, int expected, int percent)
{
    return 100 * measured >= (100 - percent) * expected &&
           100 * measured <= (100 + percent) * expected;
}

// The extent of a control's text in the font it draws with.
SIZE textExtent(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return extent;
}

int fontHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

} // namespace

class DpiScaling : public testing::Test {
protected:
    const int dpi = DpiFunctions::systemDpi();
    WindowUnderTest window;
};

TEST_F(DpiScaling, TheWindowScalesWithTheScreen)
{
    RECT client;
    GetClientRect(window.form(), &client);
    EXPECT_TRUE(within(client.right, MulDiv(400, dpi, 96), 4)) << client.right << " at " << dpi;
    EXPECT_TRUE(within(client.bottom, MulDiv(297, dpi, 96), 4)) << client.bottom << " at " << dpi;
    RECT frame;
    GetWindowRect(window.form(), &frame);
    EXPECT_EQ(frame.left, 355);
    EXPECT_EQ(frame.top, 250);
}

TEST_F(DpiScaling, EveryCaptionAndTheSpeedFitTheirControls)
{
    for (const TForm1::ControlId id : {TForm1::speedCaptionId, TForm1::startId, TForm1::speedId}) {
        const HWND control = window.control(id);
        const SIZE text = textExtent(control);
        RECT client;
        GetClientRect(control, &client);
        if (id == TForm1::speedId) {
            // Inside the field's own text area, clear of its borders.
            RECT area{};
            SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
            EXPECT_LE(text.cx, area.right - area.left) << "the speed is wider than its field";
            EXPECT_LE(text.cy, client.bottom) << "the speed is taller than its field at " << dpi;
        } else {
            EXPECT_LE(text.cx, client.right) << id << ": caption wider than its control at " << dpi;
            EXPECT_LE(text.cy, client.bottom)
                << id << ": caption taller than its control at " << dpi;
        }
    }
    // The speed caption ends before the field begins.
    RECT caption;
    RECT field;
    GetWindowRect(window.control(TForm1::speedCaptionId), &caption);
    GetWindowRect(window.control(TForm1::speedId), &field);
    EXPECT_LE(caption.left + textExtent(window.control(TForm1::speedCaptionId)).cx, field.left)
        << "the speed caption runs under the field at " << dpi;
}

TEST_F(DpiScaling, TheBoxScalesWithTheScreen)
{
    int boxFontHeight = 0;
    SIZE okText{};
    RECT okClient{};
    window.boxes().whileOpen = [&](HWND box) {
        const HWND ok = GetDlgItem(box, IDOK);
        // Measured while the box is open: its font goes with it.
        boxFontHeight = fontHeight(reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0)));
        okText = textExtent(ok);
        GetClientRect(ok, &okClient);
    };
    MessageDialog::showInstruction(window.form());
    ASSERT_GT(boxFontHeight, 0);
    // The system's message font at 96 dots per inch, scaled.
    const GdiFont atDesignDpi(DpiFunctions::system().messageFont(96));
    const int designHeight = MulDiv(fontHeight(atDesignDpi.handle()), dpi, 96);
    EXPECT_TRUE(within(boxFontHeight, designHeight, 15))
        << boxFontHeight << " pixels high at " << dpi << ", expected about " << designHeight;
    EXPECT_LE(okText.cx, okClient.right);
    EXPECT_LE(okText.cy, okClient.bottom);
}

// A move to a monitor of another resolution, as Windows tells it (per-monitor v2): the window
// takes the suggested place, is laid out anew at the new resolution, its controls are drawn
// anew, and no control is ever left drawing with a font already deleted.

namespace {

// Controls that held a deleted font when they were given a new one.
int deletedFontsHeld = 0;

LRESULT CALLBACK watchFonts(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SETFONT) {
        const auto held = reinterpret_cast<HFONT>(SendMessageW(message->hwnd, WM_GETFONT, 0, 0));
        if (held && GetObjectType(held) != OBJ_FONT)
            ++deletedFontsHeld;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST_F(DpiScaling, AChangeOfResolutionLaysTheWindowOutAnewAtTheSuggestedPlace)
{
    const int newDpi = dpi * 3 / 2;
    RECT before;
    GetClientRect(window.form(), &before);
    const auto oldFont =
        reinterpret_cast<HFONT>(SendMessageW(window.control(TForm1::startId), WM_GETFONT, 0, 0));
    const RECT suggested{300, 200, 300 + 700, 200 + 500};
    deletedFontsHeld = 0;
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, &watchFonts, nullptr, GetCurrentThreadId());
    SendMessageW(window.form(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                 reinterpret_cast<LPARAM>(&suggested));
    UnhookWindowsHookEx(hook);

    EXPECT_EQ(deletedFontsHeld, 0) << "a control drew with a deleted font";
    for (const TForm1::ControlId id : {TForm1::speedCaptionId, TForm1::startId, TForm1::speedId}) {
        const HWND control = window.control(id);
        EXPECT_EQ(GetObjectType(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))),
                  DWORD(OBJ_FONT))
            << id;
        RECT update;
        EXPECT_TRUE(GetUpdateRect(control, &update, FALSE)) << id << " is not drawn anew";
    }
    EXPECT_NE(GetObjectType(oldFont), DWORD(OBJ_FONT)) << "the old font was not freed";
    RECT frame;
    GetWindowRect(window.form(), &frame);
    EXPECT_EQ(frame.left, suggested.left);
    EXPECT_EQ(frame.top, suggested.top);
    RECT after;
    GetClientRect(window.form(), &after);
    EXPECT_TRUE(within(after.right, before.right * 3 / 2, 5))
        << before.right << " -> " << after.right;
    EXPECT_TRUE(within(after.bottom, before.bottom * 3 / 2, 5))
        << before.bottom << " -> " << after.bottom;
}
