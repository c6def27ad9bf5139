#include "platform/atomic_file.h"

#include <windows.h>
// The system's own ReplaceFile is a macro; this file defines the program's function of
// that name.
#undef ReplaceFile

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/win32/file_info.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {
namespace {

IoResult Failed() { return {false, win32::LastErrno()}; }

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// A drive ("C:\", "C:") is there or not: no folder above it is made.
bool IsRoot(const std::string& dir)
{
    return (dir.size() == 3 && dir[1] == ':') || (dir.size() == 2 && dir[1] == ':');
}

std::string TempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

std::string BaseName(const std::string& path)
{
    const std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string DirPrefix(const std::string& path)
{
    const std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

IoResult WriteAll(HANDLE h, std::string_view data)
{
    while (!data.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD n = 0;
        if (!WriteFile(h, data.data(), chunk, &n, nullptr))
            return Failed();  // a full disk ends up here
        data.remove_prefix(n);
    }
    return {};
}

// A name of our own beside the target, so the move never crosses a volume.
HANDLE CreateTemp(const std::string& path, std::string& tempPath)
{
    static unsigned counter = 0;
    const std::string prefix = DirPrefix(path) + TempPrefix(BaseName(path)) + std::to_string(GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + std::to_string(counter++);
        HANDLE h = CreateFileW(win32::WidePath(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return h;
    }
    return INVALID_HANDLE_VALUE;
}

// Write-through: the move is on the disk when the call returns, as the directory's sync
// makes it on POSIX. A file that anyone has open, if only to look at its status (another
// copy of the program, an indexer, a virus scanner), cannot be replaced until they let
// go: that is given a second, not taken as a refusal.
bool MoveOver(const std::string& from, const std::string& to)
{
    const std::wstring source = win32::WidePath(from), target = win32::WidePath(to);
    for (DWORD pause = 1, waited = 0;; waited += pause, pause = std::min<DWORD>(pause * 2, 50)) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || waited >= 1000)
            return false;
        Sleep(pause);
    }
}

}  // namespace

std::string ParentDir(const std::string& path)
{
    const std::size_t sep = LastSeparator(path);
    if (sep == std::string::npos)
        return ".";
    if (sep == 2 && path[1] == ':')
        return path.substr(0, 3);  // "C:\x" -> "C:\"
    return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}

IoResult ResolveLinks(const std::string& path, std::string& target)
{
    // Links on Windows are reparse points, and the system follows them on every open; a
    // move, though, replaces the link itself, so the file it names is what is replaced.
    target = path;
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    HANDLE h = CreateFileW(win32::WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? IoResult{} : Failed();
    std::wstring buf(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()), FILE_NAME_NORMALIZED);
    if (n >= buf.size()) {
        buf.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()), FILE_NAME_NORMALIZED);
    }
    const IoResult r = n == 0 ? Failed() : IoResult{};
    CloseHandle(h);
    if (!r.ok)
        return r;
    buf.resize(n);
    if (buf.starts_with(L"\\\\?\\"))
        buf.erase(0, 4);
    target = win32::Utf8(buf);
    return {};
}

IoResult MakeDirs(const std::string& dir)
{
    const DWORD attributes = GetFileAttributesW(win32::WidePath(dir).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? IoResult{} : IoResult{false, ENOTDIR};
    if (const DWORD e = GetLastError(); e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND)
        return {false, win32::ErrnoOf(e)};
    if (const std::string parent = ParentDir(dir); parent != dir && !IsRoot(parent) && parent != ".") {
        if (IoResult r = MakeDirs(parent); !r.ok)
            return r;
    }
    // The folder inherits its parent's access list: under the user's profile, the user's.
    if (!CreateDirectoryW(win32::WidePath(dir).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return Failed();
    return {};
}

IoResult ReplaceFile(const std::string& path, std::string_view content, int mode, FileStatus* written,
                     const FileTime* mtime)
{
    std::string tempPath;
    HANDLE h = CreateTemp(path, tempPath);
    if (h == INVALID_HANDLE_VALUE)
        return Failed();
    IoResult r = WriteAll(h, content);
    if (r.ok && mtime) {
        const FILETIME ft = win32::FileTimeOf(*mtime);
        if (!SetFileTime(h, nullptr, nullptr, &ft))
            r = Failed();
    }
    if (r.ok && !FlushFileBuffers(h))
        r = Failed();
    CloseHandle(h);
    // A profile without write permission bits stays read-only, as the one it replaces was.
    if (r.ok && mode >= 0 && (mode & 0222) == 0)
        SetFileAttributesW(win32::WidePath(tempPath).c_str(), FILE_ATTRIBUTE_READONLY);
    if (r.ok && !MoveOver(tempPath, path))
        r = Failed();
    if (!r.ok) {
        DeleteFileW(win32::WidePath(tempPath).c_str());
        return r;
    }
    if (written && !FileStatusOf(path, *written).ok)
        *written = {};
    return {};
}

void RemoveStaleTemps(const std::string& path)
{
    const std::string dir = DirPrefix(path);
    const std::string prefix = TempPrefix(BaseName(path));
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(win32::WidePath(dir + prefix + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    const DWORD self = GetCurrentProcessId();
    do {
        const std::string name = win32::Utf8(found.cFileName);
        const std::string rest = name.substr(std::min(prefix.size(), name.size()));
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || dash > 9 ||
            rest.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const auto owner = static_cast<DWORD>(std::stoul(rest.substr(0, dash)));
        if (owner == self)
            continue;
        // A process that is gone cannot be opened; one this user may not open still runs.
        if (HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, owner)) {
            CloseHandle(p);
            continue;
        }
        if (GetLastError() == ERROR_INVALID_PARAMETER)
            DeleteFileW(win32::WidePath(dir + name).c_str());
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

}  // namespace tarvik::platform
