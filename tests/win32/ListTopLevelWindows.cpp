// Lists the top-level windows of the processes running a given program (or of all processes),
// front to back, one a line, with what decides whether the shell gives a window a taskbar
// button. Run beside the program under test, on the same desktop.
//
// Usage: ListTopLevelWindows [PROGRAM.exe]
// Output: a header line starting with '#', then tab-separated fields per window:
//   handle pid program class title visible owner style ex-style left,top,right,bottom taskbar
// Handles are hexadecimal, 0 for none; titles are UTF-8 with tabs and line breaks escaped.
// taskbar is 1 for a window that gets a button: shown, and either marked WS_EX_APPWINDOW or
// unowned and not a tool window.
#include "WindowFields.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring title(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// The file name of the program the process PID runs, or "" if it cannot be opened.
std::wstring programOf(DWORD pid)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (!QueryFullProcessImageNameW(process, 0, path, &size))
        size = 0;
    CloseHandle(process);
    const std::wstring full(path, size);
    const auto slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

bool getsTaskbarButton(HWND window)
{
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (!IsWindowVisible(window))
        return false;
    if (exStyle & WS_EX_APPWINDOW)
        return true;
    return !GetWindow(window, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW);
}

void write(const std::string& text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 2) {
        write("usage: ListTopLevelWindows [PROGRAM.exe]\n");
        return 2;
    }
    const std::wstring wanted = argc == 2 ? argv[1] : L"";
    // Places in the screen's own pixels, whatever the resolution set.
    SetProcessDPIAware();

    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));

    std::string out = "# handle\tpid\tprogram\tclass\ttitle\tvisible\towner\tstyle\tex-style\t"
                      "rect\ttaskbar\n";
    for (const HWND window : windows) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        const std::wstring program = programOf(pid);
        if (!wanted.empty() && _wcsicmp(program.c_str(), wanted.c_str()) != 0)
            continue;
        RECT rect{};
        GetWindowRect(window, &rect);
        out += handle(window) + '\t' + std::to_string(pid) + '\t' + field(program) + '\t' +
               field(className(window)) + '\t' + field(title(window)) + '\t' +
               (IsWindowVisible(window) ? "1" : "0") + '\t' + handle(GetWindow(window, GW_OWNER)) +
               '\t' + hex(static_cast<ULONG_PTR>(GetWindowLongPtrW(window, GWL_STYLE))) + '\t' +
               hex(static_cast<ULONG_PTR>(GetWindowLongPtrW(window, GWL_EXSTYLE))) + '\t' +
               std::to_string(rect.left) + ',' + std::to_string(rect.top) + ',' +
               std::to_string(rect.right) + ',' + std::to_string(rect.bottom) + '\t' +
               (getsTaskbarButton(window) ? "1" : "0") + '\n';
    }
    write(out);
    return 0;
}
