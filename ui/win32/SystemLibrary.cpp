#include "SystemLibrary.h"

#include <delayimp.h>

#include <string>
#include <string_view>

namespace {

// MinGW's delay-load helper asks this before it loads a DLL by name with LoadLibraryA, which
// looks in the program's folder first; a module returned here is taken instead. The names are
// those of the program's own import tables: plain ASCII.
FARPROC WINAPI loadDelayLoaded(unsigned notification, PDelayLoadInfo info)
{
    if (notification != dliNotePreLoadLibrary || !info || !info->szDll)
        return nullptr;
    const std::string_view name(info->szDll);
    const std::wstring wideName(name.begin(), name.end());
    return reinterpret_cast<FARPROC>(loadSystemLibrary(wideName.c_str()));
}

} // namespace

HMODULE loadSystemLibrary(const wchar_t* name)
{
    if (const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size())
        return nullptr;
    path.resize(length);
    path += L'\\';
    path += name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void loadLibrariesFromSystemFolderOnly()
{
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = systemFunction<SetDefaultDllDirectoriesFunction>(
        GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        loadDelayLoadedFromSystemFolder();
}

void loadDelayLoadedFromSystemFolder()
{
    __pfnDliNotifyHook2 = &loadDelayLoaded;
}
