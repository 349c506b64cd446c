#pragma once

#include <windows.h>

// Functions newer than the oldest Windows the program runs on (Windows 7 SP1) are looked up at
// run time, so that the program still loads where they are missing; each caller has a fallback.

// Loads one of Windows' own DLLs from the system folder, never from the program's folder or the
// current one. Windows 7 without its KB2533623 update does not take
// LOAD_LIBRARY_SEARCH_SYSTEM32: there the system folder's full path does the same.
HMODULE loadSystemLibrary(const wchar_t* name);

// The address of `name` in `module` as a `Function` pointer, or null.
template <typename Function> Function systemFunction(HMODULE module, const char* name)
{
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}
