// Uninstall.exe, the program's uninstaller as Apps & features and deployment scripts start it.
// It runs the real uninstaller (NSIS's, installed beside it as uninstall-steps.dat) from a copy
// in the temporary folder, waits for it, and only then removes itself and the program's folder,
// so that whoever started it finds everything gone when it returns. NSIS's own uninstaller
// cannot do that: it either returns while a copy of it works on, or, run in place, cannot
// remove itself, since it keeps its own file open while it runs. A running program's file can
// still be moved, though, which is what this one does with itself at the end.
//
// Its command line goes to the real uninstaller as it is (/S for a silent removal), and so does
// the real uninstaller's exit code back: non-zero when it left the copy whole (the program was
// running, or the user cancelled).

#include <windows.h>

#include <string>

namespace {

constexpr const wchar_t* stepsName = L"uninstall-steps.dat";

std::wstring ownPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring folderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring temporaryFolder()
{
    wchar_t temporary[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    return length ? std::wstring(temporary, length) : std::wstring();
}

// This program's arguments, as it was given them, without NSIS's own _?= (which older
// installers pass, and which is set below).
std::wstring arguments()
{
    const wchar_t* line = GetCommandLineW();
    // Past the program's name, quoted or not.
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    std::wstring rest(line);
    const std::size_t folderArgument = rest.find(L"_?=");
    if (folderArgument != std::wstring::npos)
        rest.resize(folderArgument);
    while (!rest.empty() && (rest.back() == L' ' || rest.back() == L'\t'))
        rest.pop_back();
    return rest;
}

DWORD runUninstaller(const std::wstring& steps, const std::wstring& folder)
{
    // A folder of its own in the temporary folder, so that nothing in the program's folder runs.
    const std::wstring temporary = temporaryFolder();
    wchar_t unique[MAX_PATH];
    if (temporary.empty() || !GetTempFileNameW(temporary.c_str(), L"orq", 0, unique))
        return GetLastError();
    DeleteFileW(unique);
    const std::wstring workFolder = unique;
    if (!CreateDirectoryW(workFolder.c_str(), nullptr))
        return GetLastError();
    const std::wstring copy = workFolder + L"\\Uninstall.exe";
    DWORD exitCode = ERROR_FILE_NOT_FOUND;
    if (CopyFileW(steps.c_str(), copy.c_str(), FALSE)) {
        // _?= last and unquoted: NSIS's uninstaller then works on that folder and waits for none
        // of its own copies.
        std::wstring commandLine = L"\"" + copy + L"\"" + arguments() + L" _?=" + folder;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           workFolder.c_str(), &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            GetExitCodeProcess(process.hProcess, &exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            exitCode = GetLastError();
        }
        DeleteFileW(copy.c_str());
    }
    RemoveDirectoryW(workFolder.c_str());
    return exitCode;
}

// Moves this running program out of its folder, into the temporary folder, where it is deleted
// at the next restart where the user may ask for that; then its folder can go.
void removeSelf(const std::wstring& self, const std::wstring& folder)
{
    const std::wstring temporary = temporaryFolder();
    wchar_t moved[MAX_PATH];
    if (!temporary.empty() && GetTempFileNameW(temporary.c_str(), L"orq", 0, moved) &&
        MoveFileExW(self.c_str(), moved, MOVEFILE_REPLACE_EXISTING))
        MoveFileExW(moved, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    RemoveDirectoryW(folder.c_str());
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring self = ownPath();
    const std::wstring folder = folderOf(self);
    const std::wstring steps = folder + L"\\" + stepsName;
    if (self.empty() || GetFileAttributesW(steps.c_str()) == INVALID_FILE_ATTRIBUTES)
        return ERROR_FILE_NOT_FOUND;
    const DWORD exitCode = runUninstaller(steps, folder);
    // Removed: the real uninstaller took its own file away.
    if (exitCode == 0 && GetFileAttributesW(steps.c_str()) == INVALID_FILE_ATTRIBUTES)
        removeSelf(self, folder);
    return static_cast<int>(exitCode);
}
