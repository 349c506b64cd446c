// Uninstall.exe, the program's uninstaller as Apps & features and deployment scripts start it.
// It runs the real uninstaller (NSIS's, installed beside it as uninstall-steps.dat) from a copy
// in a work folder of its own in the temporary folder, waits for it, and only then removes
// itself and the program's folder, so that whoever started it finds everything gone when it
// returns. NSIS's own uninstaller cannot do that: it either returns while a copy of it works
// on, or, run in place, cannot remove itself, since it keeps its own file open while it runs.
// A running program's file can still be moved, though: this one moves itself into the work
// folder at the end, and Windows' command processor removes that folder once it has ended.
//
// Its command line goes to the real uninstaller as it is (/S for a silent removal), and so does
// the real uninstaller's exit code back: non-zero when it left the copy whole (the program was
// running, or the user cancelled). Anything else that fails gives a non-zero exit code too.
//
// The real uninstaller runs elevated, for an installation for all users, from the work folder,
// which is therefore its own folder, the first place Windows looks for the DLLs it loads. The
// temporary folder is the user's, and any of the user's programs, unelevated, may write there:
// the work folder is made with an access list of its own that lets only Administrators and
// SYSTEM write (and the user too where the user is not elevated: there is no boundary to keep
// then), and it is held open from its making until the copy has started, so that it cannot be
// renamed away and another put in its place. Holding the copy open alone would keep the copy
// from being swapped, but not DLLs from being dropped beside it.

#include <windows.h>

#include <sddl.h>

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* stepsName = L"uninstall-steps.dat";
constexpr const wchar_t* copyName = L"Uninstall.exe";
constexpr const wchar_t* movedName = L"Uninstall.exe.removed";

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

std::wstring systemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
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

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr)
        : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle)
    {
    }
    ~Handle()
    {
        if (handle_)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HANDLE handle_;
};

// Who may write into the work folder: Administrators and SYSTEM, and the user where this runs
// unelevated. Inherited by all made inside it; nothing inherited from the temporary folder. Its
// owner (OWNER RIGHTS, S-1-3-4) may read it, but not change the list.
std::wstring workFolderAccess()
{
    std::wstring access = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;S-1-3-4)";
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    const Handle tokenHandle(token);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size))
        return {};
    if (elevation.TokenIsElevated)
        return access;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    wchar_t* sid = nullptr;
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size) ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid))
        return {};
    access += L"(A;OICI;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    return access;
}

// The work folder: made anew in the temporary folder with its own access list (never one found
// there), and held open against being moved while it is.
class WorkFolder {
public:
    // False, with the error in GetLastError(), where it cannot be made.
    bool make()
    {
        const std::wstring temporary = temporaryFolder();
        const std::wstring access = workFolderAccess();
        wchar_t unique[MAX_PATH];
        if (temporary.empty() || access.empty() ||
            !GetTempFileNameW(temporary.c_str(), L"orq", 0, unique))
            return false;
        DeleteFileW(unique);
        SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
                access.c_str(), SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr))
            return false;
        // Fails where anything of that name is there already, put there since the name was had.
        const BOOL made = CreateDirectoryW(unique, &attributes);
        LocalFree(attributes.lpSecurityDescriptor);
        if (!made)
            return false;
        path_ = unique;
        held_ = CreateFileW(path_.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        return held_ != INVALID_HANDLE_VALUE;
    }

    const std::wstring& path() const { return path_; }

    void letGo()
    {
        if (held_ != INVALID_HANDLE_VALUE)
            CloseHandle(held_);
        held_ = INVALID_HANDLE_VALUE;
    }

    ~WorkFolder() { letGo(); }

private:
    std::wstring path_;
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

DWORD runUninstaller(const std::wstring& steps, const std::wstring& folder, const WorkFolder& work)
{
    const std::wstring copy = work.path() + L"\\" + copyName;
    if (!CopyFileW(steps.c_str(), copy.c_str(), TRUE))
        return GetLastError();
    // _?= last and unquoted: NSIS's uninstaller then works on that folder and waits for none
    // of its own copies.
    std::wstring commandLine = L"\"" + copy + L"\"" + arguments() + L" _?=" + folder;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD exitCode = 0;
    if (CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       work.path().c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &exitCode))
            exitCode = GetLastError();
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        exitCode = GetLastError();
    }
    DeleteFileW(copy.c_str());
    return exitCode;
}

// What goes once this process has ended: the work folder, which is ours with all it holds, or
// the program's folder, of which only this program's own file is ours; that folder goes only
// if it is then empty, as the uninstaller leaves a folder that holds the user's own files.
struct Removal {
    std::wstring folder;
    std::wstring onlyFile; // Empty: the whole folder.
};

// Once this process has ended, Windows' command processor (run from the system folder, with
// no window) carries out `removals`. It tries every second, for a minute, since a running
// program's file goes only once its process is gone.
bool removeOnceEnded(const std::vector<Removal>& removals)
{
    const std::wstring system = systemFolder();
    if (system.empty())
        return false;
    const std::wstring processor = system + L"\\cmd.exe";
    std::wstring removal;
    std::wstring allGone;
    bool refused = false;
    for (const Removal& each : removals) {
        // The command processor expands %NAME% and the loop's %i even inside quotes, so a
        // name that holds a % could become another folder: it is left, not guessed at.
        if ((each.folder + each.onlyFile).find(L'%') != std::wstring::npos) {
            refused = true;
            continue;
        }
        const std::wstring folder = L"\"" + each.folder + L"\"";
        if (each.onlyFile.empty()) {
            removal += L"rd /s /q " + folder + L" 2>nul & ";
            allGone += L"if not exist " + folder + L" ";
        } else {
            const std::wstring file = L"\"" + each.folder + L"\\" + each.onlyFile + L"\"";
            removal += L"del /f /q " + file + L" 2>nul & rd " + folder + L" 2>nul & ";
            allGone += L"if not exist " + file + L" ";
        }
    }
    // The command unquoted after /c, all of it: the command processor takes the rest of the
    // line as it is. Delayed expansion off and extensions on, whatever the registry says: a !
    // in a name stays a !, and `for /l` is there.
    std::wstring commandLine = L"\"" + processor +
                               L"\" /d /q /v:off /e:on /c for /l %i in (1,1,60) do (" + removal +
                               L"(" + allGone + L"exit 0) & ping -n 2 127.0.0.1 >nul)";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(processor.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, system.c_str(), &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (refused)
        SetLastError(ERROR_INVALID_NAME);
    return !refused;
}

// Takes this running program out of the program's folder, into the work folder, and removes
// the program's folder; the work folder goes once this has ended. Where the program's folder is
// on another drive than the temporary folder, the running file cannot leave its drive: it, and
// its folder if that is then empty, go once this has ended. Returns 0, or the error that kept
// them.
DWORD removeSelf(const std::wstring& self, const std::wstring& folder, WorkFolder& work)
{
    work.letGo();
    const std::wstring moved = work.path() + L"\\" + movedName;
    std::vector<Removal> leftToRemove{{work.path(), {}}};
    if (MoveFileExW(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        if (!RemoveDirectoryW(folder.c_str())) {
            // Files of the user's own keep the folder, as the uninstaller left them: that is no
            // failure. The work folder goes all the same.
            const DWORD error = GetLastError();
            const bool removing = removeOnceEnded(leftToRemove);
            if (error != ERROR_DIR_NOT_EMPTY)
                return error;
            return removing ? 0 : GetLastError();
        }
        // Where the command processor cannot remove them, a restart does, where this may ask.
        MoveFileExW(moved.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        MoveFileExW(work.path().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    } else if (GetLastError() == ERROR_NOT_SAME_DEVICE) {
        leftToRemove.push_back({folder, self.substr(folder.size() + 1)});
    } else {
        return GetLastError();
    }
    return removeOnceEnded(leftToRemove) ? 0 : GetLastError();
}

void loadLibrariesFromSystemFolderOnly()
{
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories =
        reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories)
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    loadLibrariesFromSystemFolderOnly();
    const std::wstring self = ownPath();
    const std::wstring folder = folderOf(self);
    const std::wstring steps = folder + L"\\" + stepsName;
    if (self.empty() || GetFileAttributesW(steps.c_str()) == INVALID_FILE_ATTRIBUTES)
        return ERROR_FILE_NOT_FOUND;
    WorkFolder work;
    if (!work.make()) {
        const DWORD error = GetLastError();
        return static_cast<int>(error ? error : ERROR_CANNOT_MAKE);
    }
    DWORD exitCode = runUninstaller(steps, folder, work);
    // Removed: the real uninstaller took its own file away. Where it says so but left it, the
    // copy is not removed.
    if (exitCode == 0 && GetFileAttributesW(steps.c_str()) != INVALID_FILE_ATTRIBUTES)
        exitCode = ERROR_DIR_NOT_EMPTY;
    if (exitCode != 0) {
        // Its copy of the uninstaller may not be free to go the moment it has ended.
        work.letGo();
        removeOnceEnded({{work.path(), {}}});
        return static_cast<int>(exitCode);
    }
    return static_cast<int>(removeSelf(self, folder, work));
}
