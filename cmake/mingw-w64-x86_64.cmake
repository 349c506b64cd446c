# Cross-builds the Windows program on Debian with MinGW-w64, for 64-bit Windows.
# The -posix compilers: std::thread and std::mutex need winpthread, which the -win32 ones lack.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORMIQUANTA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORMIQUANTA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORMIQUANTA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORMIQUANTA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW-w64 tree only; programs run at build time are the
# host's own.
set(CMAKE_FIND_ROOT_PATH /usr/${ORMIQUANTA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs, and whatever else CMake runs that was built for Windows, run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)

# Hardening that works on this target. The stack protector pulls in libssp, which also carries
# the checked functions _FORTIFY_SOURCE calls; with -static both end up in the program.
# Left out: -fcf-protection (the linker cannot mark the image CET-compatible, so Windows would
# ignore it) and -fstack-clash-protection (GCC probes every page of a large frame on Windows
# already, through ___chkstk_ms).
set(ORMIQUANTA_MINGW_HARDENING
    "-fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security")
set(CMAKE_C_FLAGS_INIT "${ORMIQUANTA_MINGW_HARDENING}")
set(CMAKE_CXX_FLAGS_INIT "${ORMIQUANTA_MINGW_HARDENING}")

# -static: libgcc, libstdc++, winpthread and libssp go into each program, which then imports
# Windows' own DLLs only and runs from any folder. ASLR with a 64-bit base, and no execution of
# data pages. No link time in the header: the same sources give the same program.
set(ORMIQUANTA_MINGW_LINK
    "-static -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ORMIQUANTA_MINGW_LINK}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ORMIQUANTA_MINGW_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ORMIQUANTA_MINGW_LINK}")
