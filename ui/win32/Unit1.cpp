#include "Unit1.h"

int TForm1::run(HINSTANCE instance)
{
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Ormiquanta by Drevask",
                                  WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 355, 250, 400, 297,
                                  nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && IsWindow(window))
        DispatchMessageW(&message);
    return 0;
}
