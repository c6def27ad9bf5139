#include "platform/app_paths.h"

#include <windows.h>
#include <shlobj.h>

#include <cerrno>
#include <cwchar>

#include "platform/atomic_file.h"
#include "platform/file_status.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {

namespace {

// A folder from the environment when it names one (tests point it at a scratch folder),
// else the system's known folder.
std::string FolderOf(const wchar_t* variable, REFKNOWNFOLDERID id)
{
    if (const wchar_t* value = _wgetenv(variable); value && value[0] != L'\0')
        return win32::Utf8(value);
    PWSTR path = nullptr;
    std::string dir;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        dir = win32::Utf8(path);
    CoTaskMemFree(path);
    return dir;
}

bool IsAbsolute(std::string_view name)
{
    return (name.size() > 2 && name[1] == ':' && (name[2] == '\\' || name[2] == '/')) ||
           name.starts_with("\\\\") || name.starts_with("//");
}

bool IsFile(const std::string& path)
{
    FileStatus st;
    return FileStatusOf(path, st).ok && st.kind != FileKind::Directory;
}

bool Present(const std::string& path)
{
    return GetFileAttributesW(win32::WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FolderProfilePath(const std::string& configDir, std::string_view fileName)
{
    return configDir + "\\" + AppNameFor(fileName) + "\\" + std::string(fileName);
}

std::string WindowsDir()
{
    std::wstring buf(MAX_PATH, L'\0');
    UINT n = GetWindowsDirectoryW(buf.data(), static_cast<UINT>(buf.size()));
    if (n >= buf.size()) {
        buf.resize(n);
        n = GetWindowsDirectoryW(buf.data(), static_cast<UINT>(buf.size()));
    }
    buf.resize(n);
    return win32::Utf8(buf);
}

}  // namespace

std::string ExecutablePath()
{
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return {};
        if (n < buf.size()) {
            buf.resize(n);
            return win32::Utf8(buf);
        }
        buf.resize(buf.size() * 2);  // cut: try again with more room
    }
}

std::string ConfigDir() { return FolderOf(L"APPDATA", FOLDERID_RoamingAppData); }

std::string ProfilePath(std::string_view fileName)
{
    if (IsAbsolute(fileName))
        return std::string(fileName);
    const std::string dir = ConfigDir();
    if (dir.empty())
        return {};
    std::string path = FolderProfilePath(dir, fileName);
    if (!Present(path)) {
        // Only while the take-over has not been made: then the old file holds the settings.
        std::string legacy = LegacyProfilePath(fileName);
        if (!legacy.empty() && IsFile(legacy))
            return legacy;
    }
    return path;
}

// Where the profile was kept: the Windows directory, or the per-user copy the system
// made of it there for a program that could not write the original (it is the newer one).
std::string LegacyProfilePath(std::string_view fileName)
{
    if (IsAbsolute(fileName))
        return {};
    const std::string windows = WindowsDir();
    if (windows.empty())
        return {};
    const std::string localData = FolderOf(L"LOCALAPPDATA", FOLDERID_LocalAppData);
    if (!localData.empty() && windows.size() > 2 && windows[1] == ':') {
        std::string virtualStore = localData + "\\VirtualStore" + windows.substr(2) + "\\" + std::string(fileName);
        if (IsFile(virtualStore))
            return virtualStore;
    }
    return windows + "\\" + std::string(fileName);
}

ProfileMove MoveLegacyProfile(std::string_view fileName)
{
    const std::string legacy = LegacyProfilePath(fileName);
    if (legacy.empty() || !IsFile(legacy))
        return {};
    const std::string dir = ConfigDir();
    if (dir.empty())
        return {ProfileMove::Failed, ENOENT};
    const std::string path = FolderProfilePath(dir, fileName);
    if (Present(path))
        return {ProfileMove::NewOneKept};
    if (const IoResult r = MakeDirs(ParentDir(path)); !r.ok)
        return {ProfileMove::Failed, r.error};
    // A copy, not a move: the old place is the system's and stays as it was. Copied beside
    // the new place first, then moved in without replacing, so the profile appears whole
    // and one that another copy of the program has just made wins.
    const std::string temp = path + ".tmp-" + std::to_string(GetCurrentProcessId());
    if (!CopyFileW(win32::WidePath(legacy).c_str(), win32::WidePath(temp).c_str(), FALSE))
        return {ProfileMove::Failed, win32::LastErrno()};
    // The copy keeps the read-only attribute the system's folder gives its files.
    SetFileAttributesW(win32::WidePath(temp).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(win32::WidePath(temp).c_str(), win32::WidePath(path).c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(win32::WidePath(temp).c_str());
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return {ProfileMove::NewOneKept};
        return {ProfileMove::Failed, win32::ErrnoOf(error)};
    }
    return {ProfileMove::Moved};
}

}  // namespace tarvik::platform
