// Calls one function in each DLL the program loads late (COM, accessibility, Uniscribe), through
// the same delay-loading import libraries, after as much of the program's guard against planted
// DLLs as its argument asks for:
//   none      no guard: how the program loaded them before it had one
//   fallback  only the fallback for a Windows without SetDefaultDllDirectories
//   program   what the program does first thing
// Prints each DLL's path as loaded. For the planted-DLL test (planted_dll_e2e.sh).
#include "SystemLibrary.h"

#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>
#include <usp10.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* guard = argc > 1 ? argv[1] : L"";
    if (std::wcscmp(guard, L"fallback") == 0)
        loadDelayLoadedFromSystemFolder();
    else if (std::wcscmp(guard, L"program") == 0)
        loadLibrariesFromSystemFolderOnly();
    else if (std::wcscmp(guard, L"none") != 0)
        return 2;

    const WCHAR text[] = L"a";
    ScriptIsComplex(text, 1, SIC_COMPLEX);
    VARIANT variant;
    VariantInit(&variant);
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        CoUninitialize();
    LresultFromObject(IID_IAccessible, 0, nullptr);

    for (const wchar_t* name : {L"usp10.dll", L"oleaut32.dll", L"ole32.dll", L"oleacc.dll"}) {
        wchar_t path[MAX_PATH] = {};
        if (const HMODULE module = GetModuleHandleW(name))
            GetModuleFileNameW(module, path, MAX_PATH);
        std::wprintf(L"%ls\t%ls\n", name, path);
    }
    return 0;
}
