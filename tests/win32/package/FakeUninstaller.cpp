// Stands in for NSIS's uninstaller (uninstall-steps.dat) in the uninstall launcher's test. Run
// as the launcher runs the real one, from its copy in the work folder, with _?=FOLDER last: it
// writes where it runs and that folder's access list to the file ORMIQUANTA_TEST_REPORT names,
// then, unless ORMIQUANTA_TEST_EXIT_CODE names a failure to return, removes the files it
// installed in FOLDER (not Uninstall.exe, which is the launcher's to remove), as the real one
// does.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length && length < MAX_PATH ? value : L"";
}

std::wstring accessListOf(const std::wstring& path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return L"(none)";
    wchar_t* text = nullptr;
    std::wstring list = L"(unreadable)";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        list = text;
        LocalFree(text);
    }
    LocalFree(descriptor);
    return list;
}

} // namespace

int wmain(int, wchar_t**)
{
    const std::wstring line = GetCommandLineW();
    const std::size_t argument = line.rfind(L"_?=");
    if (argument == std::wstring::npos)
        return 90;
    const std::wstring folder = line.substr(argument + 3);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring ownFolder(self);
    ownFolder.resize(ownFolder.find_last_of(L'\\'));

    if (FILE* report = _wfopen(variable(L"ORMIQUANTA_TEST_REPORT").c_str(), L"w")) {
        std::fwprintf(report, L"folder\t%ls\naccess\t%ls\n", ownFolder.c_str(),
                      accessListOf(ownFolder).c_str());
        std::fclose(report);
    }
    const int exitCode = _wtoi(variable(L"ORMIQUANTA_TEST_EXIT_CODE").c_str());
    if (exitCode != 0)
        return exitCode;
    // As the real one, only the files it installed: a file of the user's own stays.
    for (const wchar_t* installed : {L"ormiquanta.exe", L"uninstall-steps.dat"}) {
        if (!DeleteFileW((folder + L"\\" + installed).c_str()))
            return 91;
    }
    return 0;
}
