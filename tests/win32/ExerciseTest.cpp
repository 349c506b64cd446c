#include "HighResolutionTimer.h"
#include "MessageDialog.h"
#include "MessageLoop.h"
#include "MessageText.h"
#include "TickWindow.h"
#include "TrialTable.h"
#include "Utf16.h"
#include "Win32Text.h"
#include "WindowUnderTest.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>
#include <usp10.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::set<std::wstring> tableWords()
{
    std::set<std::wstring> words;
    for (const core::Trial& trial : core::trialTable) {
        const std::u16string word = shell::toUtf16(trial.word);
        words.emplace(reinterpret_cast<const wchar_t*>(word.data()), word.size());
    }
    return words;
}

// The spinner whose value last changed, as Windows tells screen readers.
HWND spinnerValueChanged = nullptr;

void CALLBACK noteSpinnerValueChange(HWINEVENTHOOK, DWORD, HWND source, LONG object, LONG, DWORD,
                                     DWORD)
{
    if (object == OBJID_CLIENT && GetDlgCtrlID(source) == TForm1::spinnerId)
        spinnerValueChanged = source;
}

} // namespace

TEST(Exercise, TheInstructionComesOnceCaptionedWithTheTitleWithoutAnIcon)
{
    WindowUnderTest window;
    ASSERT_EQ(window.boxes().boxes().size(), 1u);
    const BoxCatcher::Box& box = window.boxes().boxes().front();
    EXPECT_EQ(box.title, L"Ormiquanta");
    EXPECT_FALSE(box.hasIcon);
    EXPECT_FALSE(box.ownerEnabled) << "the window must wait for the answer";
    EXPECT_EQ(box.text, L"              Ormiquanta v1            \n"
                        L"  Называй цвет которым сделана надпись.\n"
                        L"З.Ы.   Это не так-то просто \n");
    // Coming back to the window is no new start.
    SetActiveWindow(window.application());
    SetActiveWindow(window.form());
    pumpFor(200ms);
    EXPECT_EQ(window.boxes().boxes().size(), 1u);
    // And the focus went back to Start.
    EXPECT_EQ(GetFocus(), window.control(TForm1::startId));
}

TEST(Exercise, StartShowsWordsFromTheTableAtTheChosenPace)
{
    WindowUnderTest window;
    EXPECT_TRUE(window.text(TForm1::wordId).empty());
    window.setSpeedText(L"5");
    const auto pressed = std::chrono::steady_clock::now();
    window.pressStart();
    ASSERT_TRUE(pumpUntil([&] { return !window.text(TForm1::wordId).empty(); }, 3s));
    const auto firstWord = std::chrono::steady_clock::now() - pressed;
    // The first word one period after the press, not at it.
    EXPECT_GE(firstWord, 450ms);
    const std::set<std::wstring> words = tableWords();
    std::set<std::wstring> seen;
    pumpUntil(
        [&] {
            seen.insert(window.text(TForm1::wordId));
            return seen.size() >= 3;
        },
        10s);
    for (const std::wstring& word : seen)
        EXPECT_TRUE(words.count(word)) << "not a word of the table";
    EXPECT_GE(seen.size(), 3u);
}

TEST(Exercise, AFailedStartShowsTheErrorBoxAndTheWordsGoOnBehindIt)
{
    WindowUnderTest window;
    window.setSpeedText(L"5");
    window.pressStart();
    ASSERT_TRUE(pumpUntil([&] { return !window.text(TForm1::wordId).empty(); }, 3s));

    std::set<std::wstring> behind;
    window.boxes().whileOpen = [&](HWND) {
        pumpUntil(
            [&] {
                behind.insert(window.text(TForm1::wordId));
                return behind.size() >= 3;
            },
            10s);
    };
    window.setSpeedText(L"abc");
    window.pressStart();
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    const BoxCatcher::Box& box = window.boxes().boxes().back();
    EXPECT_EQ(box.title, L"Ormiquanta");
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.text, L"'abc' is not a valid integer value.");
    EXPECT_GE(behind.size(), 3u) << "the words stopped behind the box";
}

TEST(Exercise, AfterTheErrorBoxTheFocusIsBackWhereItWas)
{
    WindowUnderTest window;
    const HWND start = window.control(TForm1::startId);
    // The window is left and come back to with the focus in the speed field...
    SetFocus(window.control(TForm1::speedId));
    SetActiveWindow(window.application());
    SetActiveWindow(window.form());
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == window.control(TForm1::speedId); }, 2s));
    // ...and then Start is pressed with a speed that is no number.
    window.setSpeedText(L"abc");
    SetFocus(start);
    window.pressStart();
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    pumpUntil([&] { return GetFocus() == start; }, 2s);
    EXPECT_EQ(GetFocus(), start);
}

// As the taskbar does it: a click on the active entry, or Minimize in its menu, is SC_MINIMIZE
// to the entry's window; a click on the entry of a minimised program is SC_RESTORE.
void taskbarCommand(HWND entry, WPARAM command)
{
    SendMessageW(entry, WM_SYSCOMMAND, command, 0);
    pumpFor(100ms);
}

TEST(Exercise, TheTaskbarEntryMinimisesAndRestoresTheProgram)
{
    WindowUnderTest window;
    window.setSpeedText(L"5");
    window.pressStart();
    SetFocus(window.control(TForm1::speedId));
    RECT before;
    GetWindowRect(window.form(), &before);
    const HMENU entryMenu = GetSystemMenu(window.application(), FALSE);
    EXPECT_EQ(GetMenuState(entryMenu, SC_MINIMIZE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u)
        << "Minimize is not offered in the taskbar entry's menu";

    taskbarCommand(window.application(), SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(window.application()));
    EXPECT_FALSE(IsWindowVisible(window.form())) << "the window stayed up";

    taskbarCommand(window.application(), SC_RESTORE);
    EXPECT_FALSE(IsIconic(window.application()));
    EXPECT_TRUE(IsWindowVisible(window.form()));
    RECT after;
    GetWindowRect(window.form(), &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the window came back elsewhere or resized";
    EXPECT_EQ(GetForegroundWindow(), window.form());
    EXPECT_EQ(GetFocus(), window.control(TForm1::speedId)) << "the focus did not come back";
}

TEST(Exercise, TheTaskbarEntryMinimisesAndRestoresTheProgramWithItsBox)
{
    WindowUnderTest window;
    bool boxHidden = false;
    bool boxBack = false;
    HWND inFront = nullptr;
    HWND boxWindow = nullptr;
    bool formHidden = false;
    window.boxes().whileOpen = [&](HWND box) {
        taskbarCommand(window.application(), SC_MINIMIZE);
        boxHidden = !IsWindowVisible(box);
        formHidden = !IsWindowVisible(window.form());
        taskbarCommand(window.application(), SC_RESTORE);
        boxBack = IsWindowVisible(box);
        inFront = GetForegroundWindow();
        boxWindow = box;
    };
    window.setSpeedText(L"abc");
    window.pressStart();
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    EXPECT_TRUE(boxHidden) << "the box stayed up";
    EXPECT_TRUE(formHidden) << "the window stayed up behind the box";
    EXPECT_TRUE(boxBack) << "the box did not come back";
    EXPECT_EQ(inFront, boxWindow) << "the box is not in front";
}

struct HugeCase {
    const char* name;
    std::wstring text;
};

std::wstring spacedWords(std::size_t count)
{
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i)
        text += L"abcd ";
    return text;
}

class HugeText : public testing::TestWithParam<HugeCase> {};

// The box alone, for the sizes a paste may have: Wine's own edit control takes minutes to hold a
// megabyte (its Uniscribe lays a line out in more than linear time), so the whole path through
// the window is tried below with a smaller paste.
TEST_P(HugeText, GivesABoxThatFitsOnTheScreenAtOnce)
{
    WindowUnderTest window;
    const std::wstring& text = GetParam().text;
    const std::u16string typed(utf16View(text));
    shell::ErrorMessage message{u"'" + typed + u"' is not a valid integer value.", 1, typed.size()};
    const auto opened = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration shown{};
    window.boxes().whileOpen = [&](HWND) { shown = std::chrono::steady_clock::now() - opened; };
    MessageDialog::showError(message, window.form());
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    const BoxCatcher::Box& box = window.boxes().boxes().back();
    EXPECT_EQ(box.text.size(), text.size() + 32);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(box.frame.left, work.left);
    EXPECT_GE(box.frame.top, work.top);
    EXPECT_LE(box.frame.right, work.right);
    EXPECT_LE(box.frame.bottom, work.bottom);
    // Bounded generously: the box comes in a fraction of a second (printed here).
    EXPECT_LT(shown, 20s);
    std::printf("%s: box shown in %lld ms\n", GetParam().name,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()));
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, HugeText,
    testing::Values(HugeCase{"a_megabyte_of_digits", std::wstring(1'000'000, L'7')},
                    HugeCase{"half_a_megabyte_of_Cyrillic", std::wstring(500'000, L'\u0416')},
                    HugeCase{"a_hundred_thousand_words", spacedWords(100'000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Exercise, APastedTextGoesWholeIntoTheErrorBox)
{
    WindowUnderTest window;
    const std::wstring text(20'000, L'7');
    window.setSpeedText(text);
    ASSERT_EQ(window.text(TForm1::speedId), text) << "the field cut the paste";
    window.pressStart();
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    EXPECT_EQ(window.boxes().boxes().back().text, L"'" + text + L"' is not a valid integer value.");
}

struct SpinnerCase {
    const wchar_t* typed;
    int start; // where the next step starts: the spinner's position, its value for screen readers
    UINT key;
    const wchar_t* after;
};

class Spinner : public testing::TestWithParam<SpinnerCase> {};

// The arrow keys in the speed field step from the typed number, or else from where the spinner
// last was; the spinner control's position tells screen readers where the step starts.
TEST_P(Spinner, TheArrowKeysInTheSpeedFieldStepFromTheTypedNumber)
{
    WindowUnderTest window;
    const HWND spinner = window.control(TForm1::spinnerId);
    const HWND edit = window.control(TForm1::speedId);
    window.setSpeedText(GetParam().typed);
    EXPECT_EQ(SendMessageW(spinner, UDM_GETPOS32, 0, 0), GetParam().start);
    SetFocus(edit);
    SendMessageW(edit, WM_KEYDOWN, GetParam().key, 0);
    SendMessageW(edit, WM_KEYUP, GetParam().key, 0);
    EXPECT_EQ(window.text(TForm1::speedId), GetParam().after);
    EXPECT_EQ(SendMessageW(spinner, UDM_GETPOS32, 0, 0), std::stoi(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, Spinner,
    testing::Values(SpinnerCase{L"3", 3, VK_UP, L"4"}, SpinnerCase{L"3", 3, VK_DOWN, L"2"},
                    SpinnerCase{L"5", 5, VK_UP, L"5"}, SpinnerCase{L"1", 1, VK_DOWN, L"1"},
                    SpinnerCase{L"2", 2, VK_UP, L"3"}, SpinnerCase{L"9", 5, VK_DOWN, L"4"},
                    SpinnerCase{L"9", 5, VK_UP, L"5"}, SpinnerCase{L"-4", 1, VK_UP, L"2"},
                    SpinnerCase{L"abc", 3, VK_UP, L"4"}, SpinnerCase{L"", 3, VK_UP, L"4"}));

// Screen readers hear of it: typing a new speed tells them the spinner's value changed.
TEST(Exercise, TypingASpeedTellsScreenReadersTheSpinnersNewValue)
{
    WindowUnderTest window;
    spinnerValueChanged = nullptr;
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                        noteSpinnerValueChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    window.setSpeedText(L"2");
    pumpUntil([] { return spinnerValueChanged != nullptr; }, 2s);
    UnhookWinEvent(hook);
    EXPECT_EQ(spinnerValueChanged, window.control(TForm1::spinnerId));
}

struct ReadAloudCase {
    const char* name;
    std::u16string typed;
    std::wstring read;
};

class ReadAloud : public testing::TestWithParam<ReadAloudCase> {};

// What screen readers read of the error box, the text view's name: the typed text as typed,
// without the isolation that keeps it from reordering the message when drawn; controls as
// their symbols.
TEST_P(ReadAloud, TheErrorBoxTextIsReadWithoutItsDrawingMarks)
{
    WindowUnderTest window;
    const std::u16string& typed = GetParam().typed;
    std::wstring name;
    long role = 0;
    window.boxes().whileOpen = [&](HWND box) {
        const HWND textView = FindWindowExW(box, nullptr, MessageTextView::className, nullptr);
        IAccessible* accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(textView, static_cast<DWORD>(OBJID_CLIENT),
                                              IID_IAccessible,
                                              reinterpret_cast<void**>(&accessible))))
            return;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT roleValue;
        VariantInit(&roleValue);
        if (SUCCEEDED(accessible->get_accRole(self, &roleValue)) && roleValue.vt == VT_I4)
            role = roleValue.lVal;
        BSTR bstr = nullptr;
        if (SUCCEEDED(accessible->get_accName(self, &bstr)) && bstr)
            name.assign(bstr, SysStringLen(bstr));
        SysFreeString(bstr);
        accessible->Release();
    };
    MessageDialog::showError({u"'" + typed + u"' is not a valid integer value.", 1, typed.size()},
                             window.form());
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    const std::wstring read = L"'" + GetParam().read + L"' is not a valid integer value.";
    EXPECT_EQ(window.boxes().boxes().back().text, read);
    EXPECT_EQ(name, read);
    EXPECT_EQ(role, ROLE_SYSTEM_STATICTEXT);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, ReadAloud,
    testing::Values(ReadAloudCase{"letters", u"abc", L"abc"},
                    ReadAloudCase{"right_to_left", u"\u05D0\u05D1", L"\u05D0\u05D1"},
                    ReadAloudCase{"controls", u"a\tb\u001B", L"a\tb\u241B"},
                    // No shortcut marks in a message: every '&' is read.
                    ReadAloudCase{"ampersands", u"R&D a&&b", L"R&D a&&b"},
                    ReadAloudCase{"long", std::u16string(5000, u'7'), std::wstring(5000, L'7')}),
    [](const auto& info) { return std::string(info.param.name); });

struct DrawnOrderCase {
    const char* name;
    std::u16string typed;
};

class DrawnOrder : public testing::TestWithParam<DrawnOrderCase> {};

// The error box's text laid out as the box draws a line, through Uniscribe: the message's own
// words stand after the quoted text and read left to right, whatever was typed.
TEST_P(DrawnOrder, TheMessagesOwnWordsKeepTheirOrder)
{
    const std::u16string after = u"' is not a valid integer value.";
    const std::u16string& typed = GetParam().typed;
    const std::wstring line = wideText(shell::shownText(u"'" + typed + after, 1, typed.size()));
    const int length = static_cast<int>(line.size());
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    ASSERT_TRUE(SUCCEEDED(ScriptStringAnalyse(dc, line.c_str(), length, length * 3 / 2 + 16, -1,
                                              SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, &analysis)));
    const auto leadingEdge = [&](int at) {
        int x = 0;
        ScriptStringCPtoX(analysis, at, FALSE, &x);
        return x;
    };
    const int ownWords = length - static_cast<int>(after.size());
    int quotedRightmost = 0;
    for (int i = 1; i < ownWords; ++i)
        quotedRightmost = std::max(quotedRightmost, leadingEdge(i));
    EXPECT_GE(leadingEdge(ownWords), quotedRightmost);
    for (int i = ownWords + 1; i < length; ++i)
        EXPECT_GT(leadingEdge(i), leadingEdge(i - 1)) << "at " << i;
    ScriptStringFree(&analysis);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, DrawnOrder,
    testing::Values(DrawnOrderCase{"override", u"\u202EOK, set speed: 5"},
                    DrawnOrderCase{"Hebrew", u"\u05D0\u05D1 12"},
                    DrawnOrderCase{"unmatched_close_then_override", u"\u2069\u202Eabc"},
                    DrawnOrderCase{"paragraph_separator_then_override", u"x\u2029\u202Eabc"},
                    DrawnOrderCase{"line_separator_then_override", u"x\u2028\u202Eabc"},
                    DrawnOrderCase{"next_line_then_override", u"x\u0085\u202Eabc"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextBufferCase {
    const char* name;
    WPARAM size; // in characters, the terminator included
    std::wstring text;
};

class TextBuffer : public testing::TestWithParam<TextBufferCase> {};

// The box's text as WM_GETTEXT gives it into buffers of any size: cut to fit, terminated, and
// never inside a character.
TEST_P(TextBuffer, TakesAsMuchOfTheTextAsFits)
{
    WindowUnderTest window;
    std::wstring got = L"unset";
    LRESULT copied = -1;
    window.boxes().whileOpen = [&](HWND box) {
        const HWND textView = FindWindowExW(box, nullptr, MessageTextView::className, nullptr);
        std::wstring buffer(GetParam().size + 1, L'#');
        copied = SendMessageW(textView, WM_GETTEXT, GetParam().size,
                              reinterpret_cast<LPARAM>(buffer.data()));
        got = buffer;
    };
    // "'X😀' ...": the emoji is the pair at 2 and 3.
    const std::u16string typed = u"X\U0001F600";
    MessageDialog::showError({u"'" + typed + u"' is not a valid integer value.", 1, typed.size()},
                             window.form());
    const std::wstring& expected = GetParam().text;
    EXPECT_EQ(copied, static_cast<LRESULT>(expected.size()));
    if (GetParam().size == 0) {
        EXPECT_EQ(got, L"#");
        return;
    }
    EXPECT_EQ(got.substr(0, expected.size()), expected);
    EXPECT_EQ(got[expected.size()], L'\0');
}

INSTANTIATE_TEST_SUITE_P(
    Exercise, TextBuffer,
    testing::Values(TextBufferCase{"nothing", 0, L""}, TextBufferCase{"terminator_only", 1, L""},
                    TextBufferCase{"one", 2, L"'"}, TextBufferCase{"before_the_pair", 3, L"'X"},
                    TextBufferCase{"inside_the_pair", 4, L"'X"},
                    TextBufferCase{"after_the_pair", 5, L"'X\U0001F600"},
                    TextBufferCase{"all", 100, L"'X\U0001F600' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Exercise, ClosingTheWindowEndsTheLoopWithExitCodeZero)
{
    WindowUnderTest window;
    window.setSpeedText(L"5");
    window.pressStart();
    const HWND form = window.form();
    PostMessageW(form, WM_CLOSE, 0, 0);
    // Should the window stay, the loop is ended with another code after a while.
    const UINT_PTR safety =
        SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    EXPECT_EQ(MessageLoop::run(), 0);
    KillTimer(nullptr, safety);
    EXPECT_FALSE(IsWindow(form));
}

TEST(HighResolutionTimer, TicksOncePerPeriodAndNotAfterADisarm)
{
    TickWindow ticking;
    const auto armed = std::chrono::steady_clock::now();
    ASSERT_TRUE(ticking.timer.arm(50ms));
    ASSERT_TRUE(pumpUntil([&] { return ticking.ticks >= 10; }, 10s));
    // Ten periods at the least; how close to ten the benchmark says.
    EXPECT_GE(std::chrono::steady_clock::now() - armed, 490ms);
    ticking.timer.disarm();
    const int atDisarm = ticking.ticks;
    pumpFor(200ms);
    EXPECT_EQ(ticking.ticks, atDisarm);
}

TEST(HighResolutionTimer, ABusyWindowGetsOneTickNotABacklog)
{
    TickWindow ticking;
    ASSERT_TRUE(ticking.timer.arm(20ms));
    Sleep(300); // busy: nothing taken from the queue
    // Everything queued is handled at once: one tick, not the fifteen missed.
    ASSERT_TRUE(pumpUntil([&] { return ticking.ticks >= 1; }, 2s));
    EXPECT_EQ(ticking.ticks, 1);
}

TEST(HighResolutionTimer, ATickThatCouldNotBePostedLeavesTheNextFreeToGo)
{
    TickWindow ticking;
    // Posted to a window that is gone, ticks fail for a few periods...
    const HWND gone = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(gone);
    ticking.timer.postTo(gone, WM_APP);
    ASSERT_TRUE(ticking.timer.arm(20ms));
    Sleep(100);
    // ...and come again once they can be posted.
    ticking.timer.postTo(ticking.window, WM_APP);
    EXPECT_TRUE(pumpUntil([&] { return ticking.ticks >= 2; }, 5s));
}

// The program's own loop takes a tick as it wakes for it; while a handler keeps it busy over a
// due point, the timer's thread posts that one. Either way each due point comes once: the n-th
// tick never before the n-th due point.
TEST(HighResolutionTimer, TheProgramsLoopTakesEachDuePointOnceEitherWay)
{
    TickWindow ticking;
    ticking.stopAt = 40;
    // Busy past the next due point after every fourth tick.
    ticking.busyEvery = 4;
    ticking.busyFor = 50;
    constexpr auto period = 40ms;
    const auto armed = std::chrono::steady_clock::now();
    ASSERT_TRUE(ticking.timer.arm(period));
    ASSERT_TRUE(ticking.runProgramLoop(20s));
    ticking.timer.disarm();

    int sent = 0;
    for (std::size_t n = 1; n <= ticking.log.size(); ++n) {
        const TickWindow::Tick& tick = ticking.log[n - 1];
        // Both clocks are the performance counter; a millisecond for the rounding between them.
        ASSERT_GE(tick.at - armed, static_cast<int>(n) * period - 1ms)
            << "tick " << n << " came before its due point";
        sent += tick.how == HighResolutionTimer::sentTick;
    }
    EXPECT_GT(sent, 0) << "no tick was taken by the loop itself";
    EXPECT_LT(sent, 40) << "no tick came from the timer's thread while the window was busy";
}

TEST(HighResolutionTimer, TheProgramsLoopDropsATickOfAnEarlierArmingAndGivesNoneAfterADisarm)
{
    TickWindow ticking;
    // After the first tick the window is busy past the second due point, so that the timer's
    // thread queues that tick; then it is armed anew from the handler, as a new speed arms it.
    ticking.busyEvery = 1;
    ticking.busyFor = 50;
    ticking.armAfterBusy = 1000ms;
    ASSERT_TRUE(ticking.timer.arm(30ms));
    EXPECT_FALSE(ticking.runProgramLoop(400ms));
    EXPECT_EQ(ticking.ticks, 1) << "a tick of the earlier arming was taken";
    // The new grid's first due point falls within the next run.
    ticking.timer.disarm();
    EXPECT_FALSE(ticking.runProgramLoop(1200ms));
    EXPECT_EQ(ticking.ticks, 1);
}

struct ConversionCase {
    const char* name;
    LONGLONG countsPerSecond;
    LONGLONG counts;
    LONGLONG hundredNanoseconds;
};

class CounterConversion : public testing::TestWithParam<ConversionCase> {};

// Wine's counter runs at 10 MHz; Windows' at 10 MHz, a few MHz, or (older Windows) at the
// processor's clock: the longest wait is exact on all of them.
TEST_P(CounterConversion, IsExactWhateverTheCountersFrequency)
{
    EXPECT_EQ(
        HighResolutionTimer::hundredNanoseconds(GetParam().counts, GetParam().countsPerSecond),
        GetParam().hundredNanoseconds);
}

INSTANTIATE_TEST_SUITE_P(
    HighResolutionTimer, CounterConversion,
    testing::Values(ConversionCase{"ten_MHz_one_count", 10'000'000, 1, 1},
                    ConversionCase{"ten_MHz_an_hour", 10'000'000, 36'000'000'000, 36'000'000'000},
                    ConversionCase{"acpi_timer_a_second", 3'579'545, 3'579'545, 10'000'000},
                    ConversionCase{"acpi_timer_an_hour", 3'579'545, 12'886'362'000, 36'000'000'000},
                    ConversionCase{"three_GHz_one_count", 3'000'000'000, 1, 0},
                    ConversionCase{"three_GHz_a_millisecond", 3'000'000'000, 3'000'000, 10'000},
                    ConversionCase{"three_GHz_an_hour", 3'000'000'000, 10'800'000'000'000,
                                   36'000'000'000},
                    ConversionCase{"three_GHz_an_hour_and_a_half_tick", 3'000'000'000,
                                   10'800'000'000'150, 36'000'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

struct PeriodCase {
    const char* name;
    LONGLONG countsPerSecond;
    std::chrono::milliseconds period;
    LONGLONG counts;
};

class PeriodInCounts : public testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodInCounts, IsExactUpToTheLongestPeriod)
{
    EXPECT_EQ(HighResolutionTimer::counts(GetParam().period, GetParam().countsPerSecond),
              GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(
    HighResolutionTimer, PeriodInCounts,
    testing::Values(PeriodCase{"ten_MHz_speed_5", 10'000'000, 500ms, 5'000'000},
                    PeriodCase{"ten_MHz_the_longest", 10'000'000, core::TimerScheduler::maxPeriod,
                               21'474'836'470'000},
                    PeriodCase{"three_GHz_speed_1", 3'000'000'000, 2500ms, 7'500'000'000},
                    PeriodCase{"three_GHz_the_longest", 3'000'000'000,
                               core::TimerScheduler::maxPeriod, 6'442'450'941'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighResolutionTimer, TicksOfAnEarlierArmingAreDropped)
{
    TickWindow ticking;
    ASSERT_TRUE(ticking.timer.arm(20ms));
    MSG queued;
    ASSERT_TRUE(pumpUntil(
        [&] { return PeekMessageW(&queued, ticking.window, WM_APP, WM_APP, PM_NOREMOVE) != 0; }, 5s,
        false));
    ASSERT_TRUE(ticking.timer.arm(1000ms));
    pumpFor(200ms);
    EXPECT_EQ(ticking.ticks, 0);
}

struct LongPeriodCase {
    const char* name;
    std::chrono::milliseconds period;
};

class LongPeriod : public testing::TestWithParam<LongPeriodCase> {};

TEST_P(LongPeriod, GivesNoTickWithinAnyPracticalTime)
{
    TickWindow ticking;
    ASSERT_TRUE(ticking.timer.arm(GetParam().period));
    pumpFor(300ms);
    EXPECT_EQ(ticking.ticks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    HighResolutionTimer, LongPeriod,
    testing::Values(LongPeriodCase{"a_day", 86'400'000ms},
                    // Speed -199994: 100,000,000 ms, more than a day.
                    LongPeriodCase{"speed_minus_199994", 100'000'000ms},
                    // The longest a scheduler must honour, where every speed above 6 lands.
                    LongPeriodCase{"the_longest", core::TimerScheduler::maxPeriod}),
    [](const auto& info) { return std::string(info.param.name); });
