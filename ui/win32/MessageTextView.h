#pragma once

#include "MessageText.h"
#include "OwnedWindow.h"

#include <windows.h>

#include <string>
#include <vector>

// The text of a message box: plain text, wrapped at word boundaries (inside a word only when the
// word alone is wider than the view) and scrolled when it is taller. Its cost grows with the
// text's length and no faster: the text is measured a bounded piece at a time, and only the
// lines in sight are drawn. Part of the text may be quoted from outside (see MessageText.h).
//
// Its window text, what screen readers read (through MessageTextAccessible), is the whole text
// as they should have it (see shell::accessibleText), made when WM_GETTEXT asks for it.
class MessageTextView {
public:
    static constexpr const wchar_t* className = L"OrmiquantaMessageText";

    // A child of `parent`, in `font`, showing `text` with its part [quotedStart, +quotedLength)
    // quoted from outside.
    MessageTextView(HWND parent, HFONT font, std::u16string_view text, std::size_t quotedStart,
                    std::size_t quotedLength);

    MessageTextView(const MessageTextView&) = delete;
    MessageTextView& operator=(const MessageTextView&) = delete;

    HWND handle() const { return window_; }
    const std::u16string& shownText() const { return shown_; }
    // The text as it was given.
    const std::u16string& text() const { return text_; }
    HFONT font() const { return font_; }

    // The widest of the text's lines unwrapped, or `limit` if one is wider; cheap for any text.
    int naturalWidth(int limit) const;
    // Wraps the text to `width`: lineCount() lines of lineHeight() pixels.
    void wrapTo(int width);
    int lineHeight() const { return lineHeight_; }
    std::size_t lineCount() const { return lines_.size(); }
    // Line `index` as it is drawn, the isolates left open above it opened again.
    std::u16string drawnLine(std::size_t index) const;
    // Gives the view its place; shows a scroll bar when the text is taller than `height`.
    void place(int left, int top, int width, int height);
    // Scrolls by `lines` (negative: up).
    void scrollBy(int lines);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    // The text as screen readers should have it, at most `maxLength` characters of it.
    std::u16string accessibleText(std::size_t maxLength) const;
    void scrollTo(int firstLine);
    int visibleLines() const;

    OwnedWindow window_;
    HFONT font_;
    std::u16string text_;
    std::size_t quotedStart_;
    std::size_t quotedLength_;
    std::u16string shown_;
    std::vector<shell::WrappedLine> lines_;
    int lineHeight_ = 13;
    int firstLine_ = 0;
    int height_ = 0;
    int wheelRemainder_ = 0;
};
