#pragma once

#include "AccessibleAnnotations.h"
#include "FailureMessage.h"
#include "GdiFont.h"
#include "MessageTextView.h"
#include "OwnedWindow.h"

#include <windows.h>

#include <memory>

// A modal message box captioned with the application's title, with one OK button that is the
// default and also answers Esc. The text wraps within half the screen's width and scrolls when
// it is taller than the screen allows, so the OK button stays reachable; its cost grows with
// the length of the text and no faster (a plain MessageBoxW lays out all of a huge text and
// hangs). While it waits for its answer the window it was opened over is disabled, and the
// pacing timer's ticks go on being handled by the box's own message loop.
class MessageDialog {
public:
    static constexpr const wchar_t* className = L"OrmiquantaMessageBox";

    enum class Icon { None, Error };

    // Shows the instruction message and returns once the user has dismissed it.
    static void showInstruction(HWND over);
    // Shows a failure's message in the error box and returns once the user has dismissed it.
    static void showError(const shell::ErrorMessage& message, HWND over);

    // How a box plays the system's sound of its kind as it opens (MessageBeep's types): the
    // system's MessageBeep, unless a test puts a recorder in its place. Returns the one before.
    using SoundPlayer = BOOL(WINAPI*)(UINT type);
    static SoundPlayer setSoundPlayer(SoundPlayer player);

private:
    MessageDialog(Icon icon, std::u16string_view text, std::size_t quotedStart,
                  std::size_t quotedLength, HWND over);
    ~MessageDialog();

    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    void run();
    void describeForScreenReaders();
    void layOut();
    // Ctrl+C and Ctrl+Insert: the box on the clipboard, as Windows' own boxes put it there.
    void copyToClipboard();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    Icon kind_;
    HWND over_;
    OwnedWindow window_;
    HWND icon_ = nullptr;
    HWND ok_ = nullptr;
    int dpi_ = 96;
    GdiFont font_;
    std::unique_ptr<MessageTextView> text_;
    AccessibleAnnotations annotations_;
    bool answered_ = false;
};
