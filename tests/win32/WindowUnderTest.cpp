/*
 * Drives the program's real windows on the test's own thread, so everything here moves only while
 * that thread dispatches messages. The constructor of WindowUnderTest shows the form, hands it to
 * the taskbar entry and pumps until the first box has been answered. BoxCatcher does the answering
 * from a thread timer, which also fires inside a box's own message loop. It finds itself through
 * one static pointer, so only one catcher can be in use at a time.
 */
#include "WindowUnderTest.h"

#include "MessageDialog.h"
#include "MessageTextView.h"

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               bool dispatch)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        if (!dispatch) {
            Sleep(1);
            continue;
        }
        // Wakes after 5 ms even when no message comes, so that a condition changed by something
        // else, and the timeout, are still checked.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

void pumpFor(std::chrono::milliseconds duration)
{
    pumpUntil([] { return false; }, duration);
}

BoxCatcher* BoxCatcher::current_ = nullptr;

BoxCatcher::BoxCatcher()
{
    current_ = this;
    // With no window given, Windows picks the timer's id, and the destructor needs the returned
    // one to stop it.
    timer_ = SetTimer(nullptr, 0, 20, &BoxCatcher::check);
}

BoxCatcher::~BoxCatcher()
{
    KillTimer(nullptr, timer_);
    current_ = nullptr;
}

void CALLBACK BoxCatcher::check(HWND, UINT, UINT_PTR, DWORD)
{
    BoxCatcher* self = current_;
    if (!self)
        return;
    const HWND box = FindWindowW(MessageDialog::className, nullptr);
    // The mark keeps a box from being recorded twice when `whileOpen` pumps messages and the timer
    // fires again during it.
    if (!box || !IsWindowVisible(box) || GetPropW(box, L"caught"))
        return;
    SetPropW(box, L"caught", reinterpret_cast<HANDLE>(1));
    Box seen;
    wchar_t title[256] = {};
    GetWindowTextW(box, title, 256);
    seen.title = title;
    const HWND textView = FindWindowExW(box, nullptr, MessageTextView::className, nullptr);
    if (textView) {
        // One more for the terminating null: a text of 3 characters gets a buffer of 4, then
        // shrinks to the 3 copied.
        seen.text.resize(static_cast<std::size_t>(GetWindowTextLengthW(textView)) + 1);
        seen.text.resize(static_cast<std::size_t>(
            GetWindowTextW(textView, seen.text.data(), static_cast<int>(seen.text.size()))));
    }
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            SendMessageW(child, STM_GETICON, 0, 0))
            seen.hasIcon = true;
    seen.owner = GetWindow(box, GW_OWNER);
    GetWindowRect(box, &seen.frame);
    const HWND form = FindWindowW(TForm1::className, nullptr);
    // False also when no form exists.
    seen.ownerEnabled = form && IsWindowEnabled(form);
    self->boxes_.push_back(seen);
    if (self->whileOpen)
        self->whileOpen(box);
    RemovePropW(box, L"caught");
    // Posted, not sent, so that the box's loop handles it after this callback has returned.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

WindowUnderTest::WindowUnderTest()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // In the program's order: the window, then the taskbar entry's.
    form_ = std::make_unique<TForm1>(instance, nullptr);
    form_->show();
    application_ = std::make_unique<Application>(instance);
    application_->adoptMainWindow(form_->handle());
    SetForegroundWindow(form_->handle());
    // The instruction message comes at the first activation; wait until it has been answered.
    pumpUntil([this] { return !boxes_.boxes().empty() && IsWindowEnabled(form()); },
              std::chrono::seconds(10));
}

WindowUnderTest::~WindowUnderTest()
{
    // Reset by hand so that both windows are gone before the queue is emptied.
    form_.reset();
    application_.reset();
    // The form posts WM_QUIT when it goes; it must not end the next test's loops.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ;
}

std::wstring WindowUnderTest::text(TForm1::ControlId id) const
{
    const HWND window = control(id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void WindowUnderTest::setSpeedText(const std::wstring& text) const
{
    SetWindowTextW(control(TForm1::speedId), text.c_str());
}

void WindowUnderTest::pressStart() const
{
    // Sent, so the click's handler has finished when this returns.
    SendMessageW(control(TForm1::startId), BM_CLICK, 0, 0);
}
