#include "MessageLoop.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace MessageLoop {

namespace {

// Per thread, as the loops that wait on them are.
thread_local std::vector<Waitable*> waitables;

bool isUpDown(HWND window)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    return lstrcmpiW(className, UPDOWN_CLASSW) == 0;
}

void dispatch(MSG& message)
{
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // The arrow keys on a focused spinner step it; the dialog manager would move the focus.
    const bool spinnerKey = message.message == WM_KEYDOWN &&
                            (message.wParam == VK_UP || message.wParam == VK_DOWN) &&
                            isUpDown(message.hwnd);
    if (root && message.message == WM_KEYDOWN &&
        SendMessageW(root, previewKeyMessage, message.wParam, 0))
        return;
    if (root && !spinnerKey && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Sleeps until a message comes or a waitable is signalled.
void wait()
{
    std::array<HANDLE, MAXIMUM_WAIT_OBJECTS - 1> handles{};
    std::array<Waitable*, MAXIMUM_WAIT_OBJECTS - 1> waiting{};
    DWORD count = 0;
    for (Waitable* waitable : waitables) {
        if (count == handles.size())
            break;
        if (const HANDLE handle = waitable->beginWait()) {
            handles[count] = handle;
            waiting[count++] = waitable;
        }
    }
    const DWORD woken = MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT,
                                                    MWMO_INPUTAVAILABLE);
    // Only the first handle signalled is reported; one that is reset by hand is seen again at
    // the next wait.
    std::array<bool, MAXIMUM_WAIT_OBJECTS - 1> due{};
    bool anyDue = false;
    for (DWORD i = 0; i < count; ++i)
        anyDue |= due[i] = waiting[i]->endWait(woken == WAIT_OBJECT_0 + i);
    // A handle gone bad must not make the loop spin: it sleeps until a message comes. Every
    // wait is ended first, so that what its waitable delivers comes by message meanwhile.
    if (woken == WAIT_FAILED && !anyDue)
        WaitMessage();
    // A handler may destroy another waitable: only those still here.
    for (DWORD i = 0; i < count; ++i)
        if (due[i] && std::find(waitables.begin(), waitables.end(), waiting[i]) != waitables.end())
            waiting[i]->handle();
}

// One message handled, or one wait; false when the message taken is WM_QUIT.
bool turn(MSG& message)
{
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        wait();
        return true;
    }
    if (message.message == WM_QUIT)
        return false;
    dispatch(message);
    return true;
}

} // namespace

void addWaitable(Waitable& waitable)
{
    waitables.push_back(&waitable);
}

void removeWaitable(Waitable& waitable)
{
    std::erase(waitables, &waitable);
}

int run()
{
    MSG message;
    while (turn(message)) {
    }
    return static_cast<int>(message.wParam);
}

bool runUntil(const bool& answered)
{
    MSG message;
    while (!answered) {
        if (!turn(message)) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
    }
    return true;
}

} // namespace MessageLoop
