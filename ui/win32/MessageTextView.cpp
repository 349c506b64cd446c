#include "MessageTextView.h"

#include "WindowOwner.h"

#include "BoxSizing.h"
#include "MessageTextAccessible.h"
#include "Win32Text.h"

#include <usp10.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// How much of the text the window stores as its text; WM_GETTEXT makes all of it.
constexpr std::size_t storedTextLength = 4096;

class DeviceContext {
public:
    DeviceContext(HWND window, HFONT font)
        : window_(window)
        , dc_(GetDC(window))
        , previous_(SelectObject(dc_, font))
    {
    }
    ~DeviceContext()
    {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    HDC handle() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

// Text is measured as drawLine draws it. Where it holds characters that need shaping or a
// direction of their own (Uniscribe's complex scripts: Hebrew, Arabic and the like), through
// Uniscribe, the whole piece shaped at once, other fonts falling in for characters this one
// lacks: GDI's own measure takes each character's advance in this font alone, unshaped, which
// can be narrower or wider than what is drawn. Elsewhere GDI's measure is what Uniscribe draws,
// and much faster for a huge text.
constexpr DWORD drawnAnalysis = SSA_GLYPHS | SSA_FALLBACK;

SCRIPT_STRING_ANALYSIS analyse(HDC dc, const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1, drawnAnalysis,
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, &analysis)))
        return nullptr;
    return analysis;
}

bool needsShaping(const std::wstring& text)
{
    return ScriptIsComplex(text.c_str(), static_cast<int>(text.size()), SIC_COMPLEX) == S_OK;
}

// How many of the characters of `text` fit `width`, as drawn, and the width of all of it.
std::pair<std::size_t, int> measure(HDC dc, const std::wstring& text, int width)
{
    if (needsShaping(text)) {
        if (SCRIPT_STRING_ANALYSIS analysis = analyse(dc, text)) {
            // Each character's share of the shaped line, in logical order.
            std::vector<int> advances(text.size());
            ScriptStringGetLogicalWidths(analysis, advances.data());
            ScriptStringFree(&analysis);
            std::size_t fit = 0;
            int sum = 0;
            for (const int advance : advances) {
                sum += advance;
                if (sum <= width)
                    ++fit;
            }
            return {fit, sum};
        }
    }
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), width, &fit, nullptr,
                          &size);
    return {static_cast<std::size_t>(std::max(fit, 0)), size.cx};
}

class DrawnMeasure final : public shell::TextMeasure {
public:
    explicit DrawnMeasure(HDC dc)
        : dc_(dc)
    {
    }

    std::size_t fittingLength(std::u16string_view piece, int width) const override
    {
        const std::wstring text = wideText(piece);
        std::size_t fit = measure(dc_, text, width).first;
        if (!needsShaping(text))
            return fit;
        // Cut there, the line is shaped anew: its last letter takes another form, joined to
        // nothing after it; and a line inside the quoted text is drawn in an isolate opened
        // again (MessageText.h), which orders its directions otherwise. Either may make it
        // wider: it is measured both ways, and shortened until it fits.
        while (fit > 0) {
            const std::wstring line = text.substr(0, fit);
            const auto [fitAgain, drawn] = measure(dc_, line, width);
            const int isolated =
                measure(dc_, wchar_t(shell::firstStrongIsolate) + line, width).second;
            if (std::max(drawn, isolated) <= width)
                break;
            fit = std::min(fit - 1, fitAgain);
        }
        return fit;
    }

private:
    HDC dc_;
};

// Through Uniscribe rather than ExtTextOutW: it orders the line's directions (its isolates
// included, which it does not draw) and falls back to other fonts for characters this one lacks.
void drawLine(HDC dc, int top, const std::wstring& line)
{
    if (line.empty())
        return;
    if (SCRIPT_STRING_ANALYSIS analysis = analyse(dc, line)) {
        ScriptStringOut(analysis, 0, top, 0, nullptr, 0, 0, FALSE);
        ScriptStringFree(&analysis);
    } else {
        ExtTextOutW(dc, 0, top, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
    }
}

} // namespace

MessageTextView::MessageTextView(HWND parent, HFONT font, std::u16string_view text,
                                 std::size_t quotedStart, std::size_t quotedLength)
    : font_(font)
    , text_(text)
    , quotedStart_(quotedStart)
    , quotedLength_(quotedLength)
    , shown_(shell::shownText(text, quotedStart, quotedLength))
{
    registerWindowClass({className, &MessageTextView::windowProc});
    CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!window_)
        throw std::runtime_error("The message box could not be created");
    // The window's text as Windows stores it, for tools that read it from there (another
    // process's GetWindowText, InternalGetWindowText): the beginning of the text, as screen
    // readers should have it; a huge text in full is made only when asked for, by WM_GETTEXT.
    DefWindowProcW(window_, WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(wideText(accessibleText(storedTextLength)).c_str()));

    const DeviceContext dc(window_, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.handle(), &metrics);
    lineHeight_ = std::max<int>(1, metrics.tmHeight);
}

std::u16string MessageTextView::accessibleText(std::size_t maxLength) const
{
    std::u16string text = shell::accessibleText(text_, quotedStart_, quotedLength_, 0, maxLength);
    // Cut short, it ends before a character, not inside one.
    if (text.size() < text_.size() && !text.empty() && shell::isHighSurrogate(text.back()))
        text.pop_back();
    return text;
}

int MessageTextView::naturalWidth(int limit) const
{
    const DeviceContext dc(window_, font_);
    // Each piece as it is drawn (measure), so that a shaped right-to-left line is as wide here
    // as on the screen.
    return shell::naturalWidth(shown_, limit, [&](std::u16string_view piece) {
        return static_cast<double>(measure(dc.handle(), wideText(piece), 0).second);
    });
}

void MessageTextView::wrapTo(int width)
{
    const DeviceContext dc(window_, font_);
    lines_ = shell::wrapText(shown_, width, DrawnMeasure(dc.handle()));
}

void MessageTextView::place(int left, int top, int width, int height)
{
    height_ = height;
    const bool scrolls = shell::fitText(lines_.size(), lineHeight_, height).scrolls;
    ShowScrollBar(window_, SB_VERT, scrolls);
    MoveWindow(window_, left, top, width, height, TRUE);
    if (scrolls) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        info.nMin = 0;
        info.nMax = static_cast<int>(std::min<std::size_t>(lines_.size(), INT_MAX)) - 1;
        info.nPage = static_cast<UINT>(visibleLines());
        info.nPos = firstLine_;
        SetScrollInfo(window_, SB_VERT, &info, TRUE);
    }
}

int MessageTextView::visibleLines() const
{
    return shell::wholeLinesIn(height_, lineHeight_);
}

void MessageTextView::scrollBy(int lines)
{
    scrollTo(firstLine_ + lines);
}

void MessageTextView::scrollTo(int firstLine)
{
    const int last = std::max(0, static_cast<int>(std::min<std::size_t>(lines_.size(), INT_MAX)) -
                                     visibleLines());
    firstLine = std::clamp(firstLine, 0, last);
    if (firstLine == firstLine_)
        return;
    firstLine_ = firstLine;
    SetScrollPos(window_, SB_VERT, firstLine_, TRUE);
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK MessageTextView::windowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    MessageTextView* self = windowOwner(window, message, lParam, &MessageTextView::window_);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MessageTextView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text_.size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        if (wParam == 0 || !buffer)
            return 0;
        const std::u16string piece = accessibleText(static_cast<std::size_t>(wParam) - 1);
        std::copy(piece.begin(), piece.end(), buffer);
        buffer[piece.size()] = L'\0';
        return static_cast<LRESULT>(piece.size());
    }
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            if (MessageTextAccessible* accessible = MessageTextAccessible::create(window_)) {
                const LRESULT result = LresultFromObject(IID_IAccessible, wParam, accessible);
                accessible->Release();
                return result;
            }
        }
        break;
    case WM_PAINT:
        paint();
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(window_, SB_VERT, &info);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            scrollBy(-1);
            break;
        case SB_LINEDOWN:
            scrollBy(1);
            break;
        case SB_PAGEUP:
            scrollBy(-visibleLines());
            break;
        case SB_PAGEDOWN:
            scrollBy(visibleLines());
            break;
        case SB_TOP:
            scrollTo(0);
            break;
        case SB_BOTTOM:
            scrollTo(INT_MAX);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scrollTo(info.nTrackPos);
            break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        wheelRemainder_ += GET_WHEEL_DELTA_WPARAM(wParam);
        const int notches = wheelRemainder_ / WHEEL_DELTA;
        wheelRemainder_ %= WHEEL_DELTA;
        scrollBy(-3 * notches);
        return 0;
    }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

std::u16string MessageTextView::drawnLine(std::size_t index) const
{
    return index < lines_.size() ? shell::drawnLine(shown_, lines_[index]) : std::u16string();
}

void MessageTextView::paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    const HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT client;
    GetClientRect(window_, &client);
    const shell::LinesInView inView = shell::linesInView(
        static_cast<double>(firstLine_) * lineHeight_, client.bottom, lineHeight_, lines_.size());
    for (std::size_t i = inView.first; i < inView.first + inView.count; ++i) {
        const int top = static_cast<int>(i - inView.first) * lineHeight_;
        if (top + lineHeight_ <= paint.rcPaint.top)
            continue;
        // Each line is drawn on its own: isolates opened on the lines above are opened again.
        const std::wstring line = wideText(drawnLine(i));
        drawLine(dc, top, line);
    }
    SelectObject(dc, previous);
    EndPaint(window_, &paint);
}
