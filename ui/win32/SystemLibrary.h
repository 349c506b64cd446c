#pragma once

#include <windows.h>

// Functions newer than the oldest Windows the program runs on (Windows 7 SP1) are looked up at
// run time, so that the program still loads where they are missing; each caller has a fallback.

// Loads one of Windows' own DLLs from the system folder, never from the program's folder or the
// current one. Windows 7 without its KB2533623 update does not take
// LOAD_LIBRARY_SEARCH_SYSTEM32: there the system folder's full path does the same.
HMODULE loadSystemLibrary(const wchar_t* name);

// Has every DLL the program loads by name from now on come from the system folder: a DLL of
// the same name planted beside the program (the portable zip unpacked into Downloads, say)
// must never run in it. The delay-loaded DLLs (COM, accessibility, Uniscribe) are loaded by
// name as their first function is called. Called first thing, before anything is loaded.
void loadLibrariesFromSystemFolderOnly();

// The fallback for a Windows that cannot be told so (Windows 7 without KB2533623): the
// delay-loaded DLLs are loaded through loadSystemLibrary, by their full path there.
void loadDelayLoadedFromSystemFolder();

// The address of `name` in `module` as a `Function` pointer, or null.
template <typename Function> Function systemFunction(HMODULE module, const char* name)
{
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}
