// A DLL planted beside a program under the name of one of Windows' own (copied to usp10.dll,
// oleacc.dll, ...): loaded into a process, it leaves a mark beside itself, NAME.dll.loaded.
// Every function it exports fails, so that a program that does load it goes on to show that.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t mark[MAX_PATH + 16] = {};
    const DWORD length = GetModuleFileNameW(instance, mark, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcatW(mark, L".loaded");
    const HANDLE file =
        CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return TRUE;
}

// Exported under the name of each function the program calls in the DLLs it loads late
// (PlantedLibrary.def). Taking no arguments, it can stand for any of them: the caller cleans up.
extern "C" long failingFunction()
{
    return E_FAIL;
}
