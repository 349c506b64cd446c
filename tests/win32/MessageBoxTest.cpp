/*
 * Opens the program's message boxes and checks the sound asked for, the text put on the clipboard
 * by a copy key, and the width of each wrapped line. Building a WindowUnderTest already shows the
 * instruction box, so a test that opens one more expects two boxes in the record. Work that needs
 * an open box goes into the whileOpen hook, set after the window is built so that it runs for the
 * second box. Results are checked once the call that shows the box has returned.
 */
#include "MessageDialog.h"
#include "MessageTextView.h"
#include "Win32Text.h"
#include "WindowUnderTest.h"

#include <gtest/gtest.h>

#include <usp10.h>

#include <string>
#include <vector>

// The boxes as Windows' own message boxes behave: the sound of their kind as they open, and
// their whole content on the clipboard at Ctrl+C or Ctrl+Insert, read back from Windows' side.

namespace {

// At namespace scope because the sound callback receives nothing but the sound type and so has no
// other way to reach the test.
std::vector<UINT> soundsPlayed;

BOOL WINAPI recordSound(UINT type)
{
    soundsPlayed.push_back(type);
    return TRUE;
}

// Swaps in the recording player for its lifetime and puts the former one back at the end, even
// when an assertion leaves the test early. The list is cleared on construction, so sounds from
// earlier tests do not count.
class SoundRecorder {
public:
    SoundRecorder()
    {
        soundsPlayed.clear();
        previous_ = MessageDialog::setSoundPlayer(&recordSound);
    }
    ~SoundRecorder() { MessageDialog::setSoundPlayer(previous_); }

private:
    MessageDialog::SoundPlayer previous_ = nullptr;
};

std::wstring clipboardText()
{
    std::wstring text;
    // The failure comes back as text that matches no expected box, so the comparison fails and the
    // clipboard is not mistaken for an empty one.
    if (!OpenClipboard(nullptr))
        return L"(the clipboard cannot be opened)";
    // The handle stays the clipboard's property: it is locked, copied and unlocked but not freed,
    // and the copy is made before the clipboard is closed.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Run before a copy, so that text left from an earlier case cannot pass for the new one.
void emptyClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Presses KEY with Ctrl held in the open box, as its own message loop will see it.
void pressWithControl(UINT key)
{
    // Starts from the thread's present key state, so only Ctrl changes. The high bit, 0x80, marks
    // a key as down. The state must be set before the key message is handled, since a WM_KEYDOWN
    // does not itself say whether Ctrl is held.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
}

// Undoes pressWithControl; otherwise Ctrl would stay down for this thread and colour the keys of
// later tests.
void releaseControl()
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

constexpr const wchar_t* dashes = L"---------------------------\r\n";

// Lays the expected text out as title, message and button between dashed rules, each line ended by
// CR LF. For the text "abc" that is rule, Ormiquanta, rule, abc, rule, "OK" with three spaces,
// rule.
std::wstring copiedBox(const std::wstring& text)
{
    return std::wstring(dashes) + L"Ormiquanta\r\n" + dashes + text + L"\r\n" + dashes +
           L"OK   \r\n" + dashes;
}

} // namespace

TEST(MessageBoxSound, EachBoxPlaysTheSoundOfItsKind)
{
    // Must come before the window, whose construction already plays the instruction's sound. Being
    // destroyed in reverse order, the window goes before the former player returns.
    SoundRecorder recorder;
    WindowUnderTest window;
    ASSERT_EQ(soundsPlayed, std::vector<UINT>{MB_OK}) << "the instruction plays the default sound";
    window.setSpeedText(L"abc");
    window.pressStart();
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    EXPECT_EQ(soundsPlayed, (std::vector<UINT>{MB_OK, MB_ICONHAND}))
        << "the error box plays the critical stop";
}

struct CopyCase {
    const char* name;
    UINT key;
    // True opens the instruction box, and typed is then unused; false opens the error box quoting
    // typed.
    bool instruction;
    std::wstring typed;
};

class MessageBoxCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(MessageBoxCopy, PutsTheWholeBoxOnTheClipboard)
{
    const CopyCase& c = GetParam();
    WindowUnderTest window;
    emptyClipboard();
    window.boxes().whileOpen = [&](HWND) { pressWithControl(c.key); };
    std::wstring expected;
    if (c.instruction) {
        MessageDialog::showInstruction(window.form());
        expected = copiedBox(L"              Ormiquanta v1            \r\n"
                             L"  Называй цвет которым сделана надпись.\r\n"
                             L"З.Ы.   Это не так-то просто \r\n");
    } else {
        const std::u16string typed(utf16View(c.typed));
        // The two numbers locate the typed text inside the message: it starts at 1, after the
        // opening quote, and for "abc" is 3 units long.
        MessageDialog::showError(
            {u"'" + typed + u"' is not a valid integer value.", 1, typed.size()}, window.form());
        expected = copiedBox(L"'" + c.typed + L"' is not a valid integer value.");
    }
    releaseControl();
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    const std::wstring copied = clipboardText();
    EXPECT_EQ(copied.size(), expected.size());
    // Compared as a whole, not printed: a megabyte would bury the report.
    EXPECT_TRUE(copied == expected) << "the clipboard holds " << copied.size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxCopy,
                         testing::Values(CopyCase{"the_instruction_with_Ctrl_C", 'C', true, L""},
                                         CopyCase{"the_error_box_with_Ctrl_Insert", VK_INSERT,
                                                  false, L"abc"},
                                         CopyCase{"a_megabyte_in_the_error_box", 'C', false,
                                                  std::wstring(1'000'000, L'7')},
                                         CopyCase{"mixed_directions_and_controls", 'C', false,
                                                  L"\u05D0\u05D1 12 \u0627\u0644 \u0001 abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each drawn line of the error box fits the width of its text view, measured as Uniscribe
// draws it (the whole line shaped at once, other fonts falling in for characters the box's
// font lacks), whatever the mix of directions.

namespace {

int drawnWidth(HDC dc, const std::u16string& line)
{
    // Uniscribe rejects a string of length zero, so an empty line, as left by trimming spaces, is
    // answered here.
    if (line.empty())
        return 0;
    const std::wstring text = wideText(line);
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // The glyph buffer is one and a half times the text plus 16, so 100 characters get 166.
    // SSA_GLYPHS is needed for the size to be available, and SSA_FALLBACK brings in other fonts
    // for missing characters.
    if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                                   SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &analysis)))
        return -1;
    // The size belongs to the analysis, so it is read before the analysis is freed.
    const int width = ScriptString_pSize(analysis)->cx;
    ScriptStringFree(&analysis);
    return width;
}

std::wstring repeated(const std::wstring& piece, std::size_t times)
{
    std::wstring text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

struct DirectionCase {
    const char* name;
    std::wstring typed;
};

class MixedDirections : public testing::TestWithParam<DirectionCase> {};

TEST_P(MixedDirections, EveryDrawnLineOfTheErrorBoxFitsItsWidth)
{
    WindowUnderTest window;
    std::size_t lines = 0;
    std::vector<std::string> overflows;
    window.boxes().whileOpen = [&](HWND box) {
        const HWND textWindow = FindWindowExW(box, nullptr, MessageTextView::className, nullptr);
        // A failed assertion leaves only this lambda, not the test; lines then stays 0 and the
        // check that the text wrapped fails as well.
        ASSERT_NE(textWindow, nullptr);
        const auto* view =
            reinterpret_cast<const MessageTextView*>(GetWindowLongPtrW(textWindow, GWLP_USERDATA));
        RECT client;
        GetClientRect(textWindow, &client);
        HDC dc = GetDC(textWindow);
        // The text is measured in the view's own font. The previous font is selected back before
        // the device context is released.
        const HGDIOBJ previous = SelectObject(dc, view->font());
        lines = view->lineCount();
        for (std::size_t i = 0; i < lines; ++i) {
            // Spaces at a line's end may run past its edge, as in any wrapped text: unseen.
            std::u16string line = view->drawnLine(i);
            while (!line.empty() && line.back() == u' ')
                line.pop_back();
            const int width = drawnWidth(dc, line);
            // A width of -1 means the line could not be measured, and it is reported along with
            // those that are too wide.
            if (width < 0 || width > client.right)
                overflows.push_back("line " + std::to_string(i) + ": " + std::to_string(width) +
                                    " pixels in " + std::to_string(client.right));
        }
        SelectObject(dc, previous);
        ReleaseDC(textWindow, dc);
    };
    const std::u16string typed(utf16View(GetParam().typed));
    MessageDialog::showError({u"'" + typed + u"' is not a valid integer value.", 1, typed.size()},
                             window.form());
    ASSERT_EQ(window.boxes().boxes().size(), 2u);
    EXPECT_GT(lines, 3u) << "the text was meant to wrap";
    // Googletest evaluates the streamed message only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " of " << lines
                                   << " lines overflow, the first " << overflows.front();
}

// The repeated phrases offer spaces to break at; the two long words have none, so their lines must
// break inside a word.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MixedDirections,
    testing::Values(
        DirectionCase{"left_to_right", repeated(L"abcdefgh 12345 ", 200)},
        DirectionCase{"Hebrew_and_digits",
                      repeated(L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 123 ", 200)},
        DirectionCase{
            "Arabic_and_digits",
            repeated(
                L"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 456 ",
                200)},
        DirectionCase{
            "Hebrew_Arabic_Latin_and_digits",
            repeated(L"\u05E9\u05DC\u05D5\u05DD abc \u0645\u0631\u062D\u0628\u0627 789 ", 200)},
        DirectionCase{"one_long_word_of_Hebrew_and_digits",
                      repeated(L"\u05E9\u05DC\u05D5\u05DD42", 400)},
        DirectionCase{"one_long_word_of_Arabic", repeated(L"\u0645\u0631\u062D\u0628\u0627", 400)}),
    [](const auto& info) { return std::string(info.param.name); });
