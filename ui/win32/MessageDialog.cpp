#include "MessageDialog.h"

#include "WindowOwner.h"

#include "BoxClipboardText.h"
#include "BoxSizing.h"
#include "DpiFunctions.h"
#include "FormLayout.h"
#include "MessageLoop.h"
#include "Messages.h"
#include "Unit1.h"
#include "Win32Text.h"

#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

constexpr DWORD boxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD boxExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The usable area of the screen the box stands on.
shell::Rect screenArea(HWND over)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(over, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const shell::Rect screen{work.left, work.top, work.right - work.left, work.bottom - work.top};
    const shell::Rect desktop{
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return shell::usableArea(screen, desktop);
}

MessageDialog::SoundPlayer soundPlayer = &MessageBeep;

// The program's main window, of class TForm1, looked for among this thread's windows only:
// other programs may well have windows of that class name, and must not own the box.
HWND mainWindowOfThisThread()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            // Room for one character more: a longer class name is not cut down to this one.
            constexpr std::wstring_view mainClass = TForm1::className;
            wchar_t name[mainClass.size() + 2] = {};
            if (GetClassNameW(window, name, static_cast<int>(std::size(name))) ==
                    static_cast<int>(mainClass.size()) &&
                lstrcmpiW(name, TForm1::className) == 0) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

MessageDialog::SoundPlayer MessageDialog::setSoundPlayer(SoundPlayer player)
{
    return std::exchange(soundPlayer, player);
}

void MessageDialog::showInstruction(HWND over)
{
    const std::u16string text = shell::toUtf16(core::instructionMessage("\n"));
    MessageDialog(Icon::None, text, 0, 0, over).run();
}

void MessageDialog::showError(const shell::ErrorMessage& message, HWND over)
{
    MessageDialog(Icon::Error, message.text, message.quotedStart, message.quotedLength, over).run();
}

MessageDialog::MessageDialog(Icon icon, std::u16string_view text, std::size_t quotedStart,
                             std::size_t quotedLength, HWND over)
    : kind_(icon)
    , over_(over)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass({className, &MessageDialog::windowProc});

    // Owned by the application's window, as the main window is: no taskbar entry of its own.
    // Without a window to open over, the application's window still owns it, found as the
    // owner of the program's main window.
    if (!over)
        over = mainWindowOfThisThread();
    const HWND owner = over ? GetWindow(over, GW_OWNER) : nullptr;
    const std::wstring title = wideText(core::applicationTitle);
    const HWND created = CreateWindowExW(boxExStyle, className, title.c_str(), boxStyle, 0, 0, 0, 0,
                                         owner ? owner : over, nullptr, instance, this);
    if (!created)
        throw std::runtime_error("The message box could not be created");
    // The system's message font at the resolution of the screen the box opens on.
    dpi_ = DpiFunctions::system().windowDpi(over_ ? over_ : created);
    font_ = GdiFont(DpiFunctions::system().messageFont(dpi_));

    if (icon == Icon::Error) {
        icon_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0,
                                window_, nullptr, instance, nullptr);
        SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)),
                     0);
    }
    text_ =
        std::make_unique<MessageTextView>(window_, font_.handle(), text, quotedStart, quotedLength);
    ok_ = CreateWindowExW(
        0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
    // A box that cannot be answered would hold the program for good.
    if (!ok_)
        throw std::runtime_error("The message box could not be created");
    SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle()), FALSE);
    layOut();
}

MessageDialog::~MessageDialog()
{
    if (!window_)
        return;
    for (const HWND annotated : {window_.get(), icon_})
        if (annotated)
            annotations_.clear(annotated);
    window_.reset();
}

void MessageDialog::describeForScreenReaders()
{
    // What Windows' own message box tells: a dialog (an alert for a failure) whose text is a
    // static text inside it (the text view's own doing), which screen readers read out when
    // the box opens. The icon is named, not an unnamed image.
    annotations_.start();
    annotations_.setRole(window_, kind_ == Icon::Error ? ROLE_SYSTEM_ALERT : ROLE_SYSTEM_DIALOG);
    if (icon_)
        annotations_.setName(icon_, wideText(shell::errorIconName));
}

void MessageDialog::layOut()
{
    const shell::Rect area = screenArea(over_ ? over_ : window_);
    // Spacing in the font's own measure, so that it grows with the screen's resolution.
    const int unit = std::max(1, font_.textHeight());
    const int margin = unit * 11 / 13;
    const DpiFunctions& dpiFunctions = DpiFunctions::system();
    const int iconSize = icon_ ? dpiFunctions.systemMetric(SM_CXICON, dpi_) : 0;
    const int iconSpace = icon_ ? iconSize + margin : 0;
    const int buttonWidth = unit * 88 / 13;
    const int buttonHeight = unit * 26 / 13;

    // As wide as the longest line needs, up to half the screen; then as tall as the text is at
    // that width; beyond that it scrolls.
    const RECT frame = dpiFunctions.frameAround({0, 0, 0, 0}, boxStyle, boxExStyle, dpi_);
    const int widest = shell::widestText(area);
    const int width = std::max(1, text_->naturalWidth(std::max(1, widest)));
    text_->wrapTo(width);
    const shell::TextFit fit =
        shell::fitText(text_->lineCount(), text_->lineHeight(), shell::tallestText(area));
    const int shownWidth =
        width + (fit.scrolls ? dpiFunctions.systemMetric(SM_CXVSCROLL, dpi_) : 0);
    const int shownHeight = fit.shownHeight;

    const int bodyHeight = std::max(shownHeight, iconSize);
    const int clientWidth = std::max(iconSpace + shownWidth, buttonWidth) + 2 * margin;
    const int clientHeight = margin + bodyHeight + margin + buttonHeight + margin;
    if (icon_)
        MoveWindow(icon_, margin, margin, iconSize, iconSize, FALSE);
    text_->place(margin + iconSpace, margin + std::max(0, (iconSize - shownHeight) / 2), shownWidth,
                 shownHeight);
    MoveWindow(ok_, (clientWidth - buttonWidth) / 2, margin + bodyHeight + margin, buttonWidth,
               buttonHeight, FALSE);

    // Centred on the screen, not over the main window.
    const shell::Size size{clientWidth + (frame.right - frame.left),
                           clientHeight + (frame.bottom - frame.top)};
    const shell::Point place = shell::centredIn(area, size);
    SetWindowPos(window_, nullptr, place.x, place.y, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void MessageDialog::run()
{
    // The window the box was opened over waits for the answer, and takes the focus back after:
    // noted before disabling it, which takes the focus away from its controls.
    const HWND focus = GetFocus();
    const bool overWasEnabled = over_ && IsWindowEnabled(over_);
    if (overWasEnabled)
        EnableWindow(over_, FALSE);
    describeForScreenReaders();
    ShowWindow(window_, SW_SHOW);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, window_, OBJID_WINDOW, CHILDID_SELF);
    // The sound MessageBoxW plays for a box of this kind: the critical stop for an error, the
    // default sound for a box without an icon.
    soundPlayer(kind_ == Icon::Error ? MB_ICONHAND : MB_OK);
    SetForegroundWindow(window_);
    SetFocus(ok_);
    // Once the focus is inside, so that a screen reader reads the alert once, not again for
    // the focus.
    if (kind_ == Icon::Error)
        NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, CHILDID_SELF);
    MessageLoop::runUntil(answered_);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, window_, OBJID_WINDOW, CHILDID_SELF);
    // Enabled before the box goes, so that the activation falls back to it, not elsewhere.
    if (overWasEnabled && IsWindow(over_)) {
        EnableWindow(over_, TRUE);
        SetActiveWindow(over_);
        if (focus && IsWindow(focus) && IsChild(over_, focus))
            SetFocus(focus);
    }
    ShowWindow(window_, SW_HIDE);
}

void MessageDialog::copyToClipboard()
{
    // The text as given, its lines ended as Windows ends them on the clipboard.
    const std::u16string text =
        kind_ == Icon::None ? shell::toUtf16(core::instructionMessage("\r\n")) : text_->text();
    const std::u16string copied =
        shell::boxClipboardText(shell::toUtf16(core::applicationTitle), text, {u"OK"}, u"\r\n");
    const std::size_t bytes = (copied.size() + 1) * sizeof(char16_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, copied.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (!OpenClipboard(window_)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory from here on, unless it refuses it.
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

LRESULT CALLBACK MessageDialog::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageDialog* self = windowOwner(window, message, lParam, &MessageDialog::window_);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MessageDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // OK, Return (the default button) and Esc (the dialog manager's IDCANCEL) all answer it.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            answered_ = true;
        return 0;
    case WM_CLOSE:
        answered_ = true;
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case MessageLoop::previewKeyMessage: {
        if ((wParam == 'C' || wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0 &&
            GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
            copyToClipboard();
            return 1;
        }
        // The focus is on OK; the keys that page through a text page through the box's text.
        const auto scroll = [&](WPARAM code) {
            SendMessageW(text_->handle(), WM_VSCROLL, code, 0);
            return 1;
        };
        switch (wParam) {
        case VK_PRIOR:
            return scroll(SB_PAGEUP);
        case VK_NEXT:
            return scroll(SB_PAGEDOWN);
        case VK_UP:
            return scroll(SB_LINEUP);
        case VK_DOWN:
            return scroll(SB_LINEDOWN);
        case VK_HOME:
            return scroll(SB_TOP);
        case VK_END:
            return scroll(SB_BOTTOM);
        }
        break;
    }
    case WM_MOUSEWHEEL:
        // The wheel goes to the focused OK button, which passes it on to here.
        if (text_)
            SendMessageW(text_->handle(), message, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
        case SC_MINIMIZE:
        case SC_SIZE:
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
