#include "MessageLoop.h"

#include <commctrl.h>

namespace MessageLoop {

namespace {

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

} // namespace

int run()
{
    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0)
        dispatch(message);
    // -1: the loop itself failed, and there is no WM_QUIT to take the code from.
    return got < 0 ? 1 : static_cast<int>(message.wParam);
}

bool runUntil(const bool& answered)
{
    MSG message;
    while (!answered) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got < 0)
            return false;
        dispatch(message);
    }
    return true;
}

} // namespace MessageLoop
