// Holds the named mutex given as its argument, as a running copy of the program holds its own,
// until it is ended; prints "held" once it has it. For the installers' tests.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, argv[1]);
    if (!mutex)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    Sleep(INFINITE);
    CloseHandle(mutex);
    return 0;
}
