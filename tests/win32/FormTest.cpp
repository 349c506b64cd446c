/*
 * Drives the form's window through the Win32 API and checks what Windows reports of it: the place
 * and text of each control, styles and owner, the answer to resize requests, the system menu, the
 * focus cue and the accessible names. Every test class here derives from FormTest, so each test
 * gets a freshly built window and stops in SetUp unless the screen is at 96 dots per inch. The
 * parameterised suites run one body over a table of controls or requests, and the helpers at the
 * top turn window handles into comparable values.
 */
#include "FormLayout.h"
#include "WindowUnderTest.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

RECT clientRectOf(HWND control, HWND parent)
{
    RECT rect;
    // GetWindowRect answers in screen coordinates, while the layout is relative to the form's
    // client area. MapWindowPoints converts the RECT as two points, its top left and bottom right
    // corners, hence the count of 2.
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring classOf(HWND window)
{
    // Zero-filled, so a failed call yields an empty string; a name beyond 63 characters would be
    // cut.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring titleOf(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

class FormTest : public testing::Test {
protected:
    // These compare the window with its layout in 96-dot-per-inch pixels; DpiScaling checks
    // every other resolution (dpi_table.sh). Run at another, they fail rather than pass unseen.
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so a wrong resolution
        // gives this one message instead of a string of pixel mismatches.
        ASSERT_EQ(screenDpi(), 96) << "these check the window as laid out, at 96 dots per inch; "
                                      "run DpiScaling at other resolutions";
    }

    // Built with the fixture, before SetUp runs, and destroyed with it, so no test sees a window
    // changed by another.
    WindowUnderTest window;
};

struct ControlCase {
    TForm1::ControlId id;
    // Held by pointer, not copied, so the component must outlive the test run; the test also uses
    // the address to recognise Label2.
    const shell::Component* laidOut;
    const wchar_t* windowClass;
    const wchar_t* text;
};

class ControlTest : public FormTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(ControlTest, StandsWhereTheLayoutPutsIt)
{
    const ControlCase& c = GetParam();
    const HWND control = window.control(c.id);
    ASSERT_NE(control, nullptr);
    // Window class names are case-insensitive in Windows, so the comparison is too.
    EXPECT_EQ(_wcsicmp(classOf(control).c_str(), c.windowClass), 0) << classOf(control).c_str();
    const shell::Rect laidOut = c.laidOut->rect;
    const RECT rect = clientRectOf(control, window.form());
    // Matches by address, which relies on shell::component giving the same object for the same
    // name each time. For this label the top and height go unchecked.
    if (c.laidOut == &shell::component("Label2")) {
        // Sized to its text: as laid out, or wider where the face standing in is wider.
        EXPECT_EQ(rect.left, laidOut.left);
        EXPECT_GE(rect.right - rect.left, laidOut.width);
    } else {
        EXPECT_EQ(rect.left, laidOut.left);
        EXPECT_EQ(rect.top, laidOut.top);
        EXPECT_EQ(rect.right - rect.left, laidOut.width);
        EXPECT_EQ(rect.bottom - rect.top, laidOut.height);
    }
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_EQ(window.text(c.id), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Form, ControlTest,
    testing::Values(ControlCase{TForm1::bevelId, &shell::component("Bevel1"), L"Static", L""},
                    ControlCase{TForm1::wordId, &shell::component("Label1"), L"Static", L""},
                    ControlCase{TForm1::speedCaptionId, &shell::component("Label2"), L"Static",
                                L"Скорость"},
                    ControlCase{TForm1::startId, &shell::component("BitBtn1"), L"Button", L"Старт"},
                    ControlCase{TForm1::speedId, &shell::component("Edit1"), L"Edit", L"3"},
                    ControlCase{TForm1::spinnerId, &shell::component("UpDown1"), L"msctls_updown32",
                                L"Изменение скорости"}));

TEST_F(FormTest, IsASmallToolWindowOfFixedSizeAtItsPlace)
{
    const HWND form = window.form();
    EXPECT_EQ(titleOf(form), L"Ormiquanta by Drevask");
    RECT frame;
    GetWindowRect(form, &frame);
    EXPECT_EQ(frame.left, 355);
    EXPECT_EQ(frame.top, 250);
    RECT client;
    GetClientRect(form, &client);
    // A client rectangle starts at 0,0, so right and bottom are the width and height, without
    // frame or title bar.
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 297);

    const LONG style = GetWindowLongW(form, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(form, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(style & WS_SYSMENU);
    // The mask covers three style bits at once; the check fails if even one of them is set.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
}

TEST_F(FormTest, TheTaskbarEntryIsTheApplicationsAndOwnsTheWindow)
{
    const HWND application = window.application();
    EXPECT_EQ(titleOf(application), L"Ormiquanta");
    EXPECT_TRUE(IsWindowVisible(application));
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    EXPECT_FALSE(GetWindowLongW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT rect;
    GetWindowRect(application, &rect);
    // The application window is visible, which earns it a taskbar entry, but has no width, so
    // nothing of it shows on the screen.
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(GetWindow(window.form(), GW_OWNER), application);
    // The boxes are owned by it too, so neither gets an entry of its own.
    ASSERT_EQ(window.boxes().boxes().size(), 1u);
    EXPECT_EQ(window.boxes().boxes().front().owner, application);
}

struct StretchCase {
    const char* name;
    std::function<void(HWND)> request;
};

// Each request tries to change the window's size or state by another route; the outer size and the
// shown state must come out unchanged.
class StretchTest : public FormTest, public testing::WithParamInterface<StretchCase> {};

TEST_P(StretchTest, LeavesTheWindowAsItWas)
{
    const HWND form = window.form();
    RECT before;
    GetWindowRect(form, &before);
    GetParam().request(form);
    // Lets messages that the request left in the queue be handled before the window is measured
    // again.
    pumpFor(std::chrono::milliseconds(100));
    RECT after;
    GetWindowRect(form, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_FALSE(IsZoomed(form));
    EXPECT_FALSE(IsIconic(form));
    EXPECT_TRUE(IsWindowVisible(form));
}

INSTANTIATE_TEST_SUITE_P(
    Form, StretchTest,
    testing::Values(StretchCase{"maximise command",
                                [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }},
                    StretchCase{"minimise command",
                                [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
                    StretchCase{"ShowWindow maximise", [](HWND w) { ShowWindow(w, SW_MAXIMIZE); }},
                    StretchCase{"resize",
                                [](HWND w) {
                                    // SWP_NOMOVE makes Windows ignore the 0, 0 position, so only
                                    // the 800 by 600 size is asked for.
                                    SetWindowPos(w, nullptr, 0, 0, 800, 600,
                                                 SWP_NOMOVE | SWP_NOZORDER);
                                }}),
    [](const testing::TestParamInfo<StretchCase>& info) {
        // Googletest allows no spaces in test names: "maximise command" becomes
        // "maximise_command".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(FormTest, TheSystemMenuOffersOnlyMoveAndClose)
{
    // FALSE asks for the window's current menu; TRUE would reset it to the default one.
    // GetMenuState returns -1 for a command the menu lacks, which is how absence is told from a
    // greyed item.
    const HMENU menu = GetSystemMenu(window.form(), FALSE);
    for (const UINT command : {SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE})
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND), UINT(-1)) << std::hex << command;
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
}

// The control's pixels as drawn now.
std::vector<COLORREF> pixelsOf(HWND control)
{
    // RDW_UPDATENOW paints before the call returns, so the pixels read below belong to the present
    // state and not to an earlier paint.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(control, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(control);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(control, dc);
    return pixels;
}

TEST_F(FormTest, TheSpinnerShowsWhenItHasTheKeyboardFocus)
{
    // As after a Tab: the keyboard has been used, so focus cues show.
    SendMessageW(window.form(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    const HWND spinner = window.control(TForm1::spinnerId);
    // The focus is first put on another control, to give a picture of the spinner without it. The
    // same control takes it back at the end, and the third picture must equal the first.
    SetFocus(window.control(TForm1::startId));
    const std::vector<COLORREF> unfocused = pixelsOf(spinner);
    SetFocus(spinner);
    ASSERT_EQ(GetFocus(), spinner);
    const std::vector<COLORREF> focused = pixelsOf(spinner);
    // Guards against a control with no client area, whose pictures would be empty and prove
    // nothing.
    ASSERT_FALSE(unfocused.empty());
    EXPECT_NE(focused, unfocused) << "nothing shows that the spinner has the focus";
    SetFocus(window.control(TForm1::startId));
    EXPECT_EQ(pixelsOf(spinner), unfocused) << "the focus cue stays after the focus has gone";
}

struct AccessibleCase {
    TForm1::ControlId id;
    const wchar_t* name;
};

class AccessibleTest : public FormTest, public testing::WithParamInterface<AccessibleCase> {};

TEST_P(AccessibleTest, EveryControlIsNamedForScreenReaders)
{
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(
        AccessibleObjectFromWindow(window.control(GetParam().id), static_cast<DWORD>(OBJID_CLIENT),
                                   IID_IAccessible, reinterpret_cast<void**>(&accessible))));
    // CHILDID_SELF in a VT_I4 variant asks for the name of the object itself, not of one of its
    // children.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    // The name may come back null when the object has none; it then compares as an empty string,
    // and SysFreeString accepts null.
    EXPECT_STREQ(name ? name : L"", GetParam().name);
    SysFreeString(name);
    accessible->Release();
}

INSTANTIATE_TEST_SUITE_P(Form, AccessibleTest,
                         testing::Values(AccessibleCase{TForm1::startId, L"Старт"},
                                         AccessibleCase{TForm1::speedId, L"Скорость"},
                                         AccessibleCase{TForm1::spinnerId, L"Изменение скорости"}));
