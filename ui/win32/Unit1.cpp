#include "Unit1.h"

#include "WindowOwner.h"

#include "DpiFunctions.h"
#include "EditSpeedField.h"
#include "FailureMessage.h"
#include "FormLayout.h"
#include "MessageDialog.h"
#include "SpinnerFocusCue.h"
#include "SpinnerRule.h"
#include "StartProcedure.h"
#include "TickProcedure.h"
#include "Win32Text.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <utility>

namespace {

// A tool window's border: a small caption with a close button only, no resizing.
constexpr DWORD formStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD formExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

// Posted to the window: a tick of the pacing timer, and the first activation's message.
constexpr UINT tickMessage = WM_APP + 1;
constexpr UINT firstActivationMessage = WM_APP + 2;

using shell::component;

int idOf(const shell::Component& laidOut)
{
    using enum TForm1::ControlId;
    constexpr std::pair<const shell::Component*, TForm1::ControlId> ids[] = {
        {&component("Bevel1"), bevelId},        {&component("Label1"), wordId},
        {&component("Label2"), speedCaptionId}, {&component("BitBtn1"), startId},
        {&component("Edit1"), speedId},         {&component("UpDown1"), spinnerId}};
    for (const auto& [named, id] : ids)
        if (named == &laidOut)
            return id;
    return 0;
}

} // namespace

TForm1::TForm1(HINSTANCE instance, HWND owner)
{
    // The spinner is one of the common controls.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    // No icon: a tool window shows none, and the taskbar entry has the program's own.
    registerWindowClass({className, &TForm1::windowProc});

    // Made at its size at the system's resolution, which is that of the monitor it opens on
    // unless that is another than the main one, or the main one's was changed since the user
    // signed in: laying out sizes it then.
    const std::wstring caption = wideText(shell::form::caption);
    const SIZE frame = frameSizeAt(DpiFunctions::systemDpi());
    const HWND created = CreateWindowExW(formExStyle, className, caption.c_str(), formStyle,
                                         shell::form::position.x, shell::form::position.y, frame.cx,
                                         frame.cy, owner, nullptr, instance, this);
    if (!created)
        throw std::runtime_error("The window could not be created");

    // Nothing in the system menu may size, maximise or minimise the window.
    const HMENU systemMenu = GetSystemMenu(window_, FALSE);
    for (const UINT command : {SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE})
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);

    // The resolution of the monitor the window opens on, where Windows tells it. Laying out
    // makes the controls, each at its place and in its font.
    layOut(DpiFunctions::system().windowDpi(window_));
    setUpComponents();
    tickSource_.postTo(window_, tickMessage);
}

TForm1::~TForm1()
{
    if (window_)
        DestroyWindow(window_);
}

void TForm1::show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

HWND TForm1::createComponent(const shell::Component& laidOut, const shell::Rect& rect)
{
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    switch (laidOut.kind) {
    case shell::ComponentKind::Bevel:
        style |= SS_SUNKEN;
        break;
    case shell::ComponentKind::Label:
        style |= SS_NOPREFIX;
        if (&laidOut == &component("Label1"))
            style |= SS_CENTER | SS_CENTERIMAGE;
        break;
    case shell::ComponentKind::Button:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case shell::ComponentKind::Edit:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
    case shell::ComponentKind::UpDown:
        windowClass = UPDOWN_CLASSW;
        style |= WS_TABSTOP | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
        break;
    }
    const std::wstring text = wideText(laidOut.text);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    const HWND control = CreateWindowExW(
        exStyle, windowClass, text.c_str(), style, rect.left, rect.top, rect.width, rect.height,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(laidOut))), instance, nullptr);
    if (!control)
        throw std::runtime_error("The window's controls could not be created");
    HWND* field = &laidOut == &component("Bevel1")    ? &Bevel1
                  : &laidOut == &component("Label1")  ? &Label1
                  : &laidOut == &component("Label2")  ? &Label2
                  : &laidOut == &component("BitBtn1") ? &BitBtn1
                  : &laidOut == &component("Edit1")   ? &Edit1
                                                      : &UpDown1;
    *field = control;
    return control;
}

void TForm1::setUpComponents()
{
    // The speed field takes any text, of any length.
    SendMessageW(Edit1, EM_SETLIMITTEXT, 0, 0);
    // The spinner beside the speed field, not over it: no alignment, so the field keeps its
    // width; the rule of where a step starts is the program's own (stepSpinner).
    SendMessageW(UpDown1, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Edit1), 0);
    SendMessageW(UpDown1, UDM_SETRANGE32, shell::spinner::minimum, shell::spinner::maximum);
    SendMessageW(UpDown1, UDM_SETPOS32, 0, shell::spinner::position);
    spinnerPosition_ = shell::spinner::position;
    SpinnerFocusCue::attach(UpDown1);

    // Screen readers name an edit box by the label just before it, and other controls by their
    // text: the speed caption goes right before the speed field, which keeps the tab order.
    SetWindowPos(Label2, BitBtn1, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowTextW(UpDown1, wideText(component("UpDown1").accessibleName).c_str());
}

void TForm1::nameForScreenReaders()
{
    // Where Windows' annotation service is there, the layout's own names and descriptions. The
    // word display is named by the word it shows, its window text.
    annotations_.start();
    for (const shell::Component& laidOut : shell::components) {
        const HWND control = GetDlgItem(window_, idOf(laidOut));
        if (!laidOut.accessibleName.empty() && control != Label1)
            annotations_.setName(control, wideText(laidOut.accessibleName));
        if (!laidOut.accessibleDescription.empty())
            annotations_.setDescription(control, wideText(laidOut.accessibleDescription));
    }
    // The sunken box around the word only frames it: a panel, not a nameless text.
    annotations_.setRole(Bevel1, ROLE_SYSTEM_PANE);
}

void TForm1::layOut(int dpi)
{
    // The font by the screen's resolution, in the layout's face or, where that cannot show the
    // captions (a bitmap face of one code page, on a system of another), a scalable face of the
    // same look that can. Then the layout by the size that face is drawn at, relative to its
    // size at 96 dots per inch, so that every caption fits at every resolution. Not by the
    // layout face's own height: a bitmap face has no size beyond 144 dots per inch, and a
    // face's line height is rounded differently at each size.
    std::wstring captions;
    for (const shell::Component& laidOut : shell::components)
        captions += wideText(laidOut.text);
    GdiFont font(shell::form::font, dpi, captions);
    const int textHeight = textHeightAt(dpi);
    for (const shell::Component& laidOut : shell::components) {
        shell::Rect rect = shell::scaled(laidOut.rect, textHeight);
        // The speed caption widens and heightens to its text should the face drawn be wider or
        // taller.
        if (&laidOut == &component("Label2")) {
            const SIZE caption = font.extent(wideText(laidOut.text));
            rect.width = std::max<int>(rect.width, caption.cx);
            rect.height = std::max<int>(rect.height, caption.cy);
        }
        // A control not made yet is made in place and in its font: made and then moved, each
        // would be changed twice before the window shows.
        HWND control = GetDlgItem(window_, idOf(laidOut));
        if (control)
            MoveWindow(control, rect.left, rect.top, rect.width, rect.height, FALSE);
        else
            control = createComponent(laidOut, rect);
        if (control != Label1)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), FALSE);
    }
    // The old font goes only now that no control draws with it.
    windowFont_ = std::move(font);
    wordDisplay_.attach(Label1, dpi);

    // The place on the screen is the layout's, in the screen's own pixels: never scaled.
    frameSize_ = frameSizeAt(dpi);
    RECT window;
    GetWindowRect(window_, &window);
    if (window.right - window.left != frameSize_.cx || window.bottom - window.top != frameSize_.cy)
        SetWindowPos(window_, nullptr, 0, 0, frameSize_.cx, frameSize_.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls were moved and given their font without drawing: all are drawn anew, if
    // shown already (a window not shown yet draws everything as it shows).
    if (IsWindowVisible(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int TForm1::textHeightAt(int dpi)
{
    // Rounded down: the layout scales in steps of a thirteenth, and the next one up is more than
    // the screen asks for (the speed caption still widens to its text where it needs to).
    return shell::form::designTextHeight * shell::fontPixelHeight(shell::form::font, dpi) /
           shell::form::font.pixelHeight;
}

SIZE TForm1::frameSizeAt(int dpi)
{
    const shell::Size client = shell::scaled(shell::form::clientSize, textHeightAt(dpi));
    const RECT frame = DpiFunctions::system().frameAround({0, 0, client.width, client.height},
                                                          formStyle, formExStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void TForm1::BitBtn1Click(HWND /*Sender*/)
{
    const EditSpeedField speedField(Edit1);
    core::runStart(speedField, Timer1);
}

void TForm1::Timer1Timer(HWND /*Sender*/)
{
    core::runTick(wordDisplay_, trialDraw_);
}

void TForm1::privet(HWND /*Sender*/)
{
    MessageDialog::showInstruction(window_);
}

void TForm1::showFailure(const shell::ErrorMessage& message)
{
    MessageDialog::showError(message, window_);
}

LRESULT TForm1::stepSpinner(int delta)
{
    const std::string typed = shell::toUtf8(utf16View(windowText(Edit1)));
    spinnerPosition_ = shell::stepped(typed, spinnerPosition_,
                                      {shell::spinner::minimum, shell::spinner::maximum}, delta);
    // Leaving an unchanged text alone keeps the caret and any selection where they were.
    const std::wstring text = std::to_wstring(spinnerPosition_);
    if (windowText(Edit1) != text)
        SetWindowTextW(Edit1, text.c_str());
    showNextStepStart();
    // The control's own stepping is not wanted.
    return TRUE;
}

void TForm1::showNextStepStart()
{
    // The spinner control's position is what screen readers read as its value: where its next
    // step starts, from the number typed in the field or else its last position. The rule's
    // own last position stays apart from it, so typing never moves it.
    const std::string typed = shell::toUtf8(utf16View(windowText(Edit1)));
    const int start = shell::stepStart(typed, spinnerPosition_,
                                       {shell::spinner::minimum, shell::spinner::maximum});
    if (static_cast<int>(SendMessageW(UpDown1, UDM_GETPOS32, 0, 0)) == start)
        return;
    SendMessageW(UpDown1, UDM_SETPOS32, 0, start);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, UpDown1, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TForm1* self = windowOwner(window, message, lParam, &TForm1::window_);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // One failure net for everything the window does: a failure ends the handler at the failing
    // step and shows the error box; it never unwinds into Windows' own code.
    LRESULT result = 0;
    shell::runHandler([&] { result = self->handleMessage(message, wParam, lParam); },
                      [self](const shell::ErrorMessage& failure) { self->showFailure(failure); });
    return result;
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == startId && HIWORD(wParam) == BN_CLICKED)
            BitBtn1Click(BitBtn1);
        else if (LOWORD(wParam) == speedId && HIWORD(wParam) == EN_CHANGE)
            showNextStepStart();
        return 0;
    case tickMessage:
        if (tickSource_.takeTick(wParam))
            Timer1Timer(window_);
        return 0;
    case firstActivationMessage:
        privet(window_);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window_, focus))
                lastFocus_ = focus;
        } else {
            // As a dialog does: the focus goes back to the control that had it, Start at first.
            // The default handling would put it on the window itself.
            SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : BitBtn1);
            if (!activated_) {
                activated_ = true;
                nameForScreenReaders();
                // Posted, so that the window is fully shown before the modal message takes over.
                PostMessageW(window_, firstActivationMessage, 0, 0);
            }
        }
        return 0;
    case DM_GETDEFID:
        // Return presses Start while it has the focus, as Space does.
        if (GetFocus() == BitBtn1)
            return MAKELRESULT(startId, DC_HASDEFID);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == UpDown1 && header->code == UDN_DELTAPOS)
            return stepSpinner(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1);
        break;
    }
    case WM_CTLCOLORSTATIC: {
        // Every label on the window's face colour; the word in its ink (white never on white).
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, reinterpret_cast<HWND>(lParam) == Label1 ? wordDisplay_.ink()
                                                                  : GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
        case SC_MINIMIZE:
        case SC_SIZE:
        case SC_RESTORE:
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGING: {
        // Whatever asks (ShowWindow, another program), the window keeps its size.
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(position->flags & SWP_NOSIZE) && frameSize_.cx > 0) {
            position->cx = frameSize_.cx;
            position->cy = frameSize_.cy;
        }
        return 0;
    }
    case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED || wParam == SIZE_MINIMIZED)
            ShowWindow(window_, SW_RESTORE);
        return 0;
    case WM_DPICHANGED: {
        // Moved to a monitor of another resolution: laid out for it, at the place Windows
        // suggests, which keeps the window on that monitor. The size is the layout's own.
        const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
        layOut(HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        for (HWND control = GetWindow(window_, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT))
            annotations_.clear(control);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
