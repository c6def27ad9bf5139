#include "platform/file_read.h"

#include <windows.h>

#include <cerrno>

#include "platform/win32/file_info.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {

IoResult ReadRegularFile(const std::string& path, std::string& text, bool& exists, FileStatus& status)
{
    exists = false;
    text.clear();
    status = {};
    // Shared for delete too, so a writer's replace can go ahead while this reads.
    HANDLE h = CreateFileW(win32::WidePath(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const int error = win32::LastErrno();
        return error == ENOENT ? IoResult{} : IoResult{false, error};
    }
    IoResult r = win32::StatusOfHandle(h, status);
    if (r.ok && status.kind == FileKind::Regular) {
        exists = true;
        text.reserve(static_cast<std::size_t>(status.size));
        // To its end, however far that is now: a file that grew meanwhile is read whole.
        char chunk[1 << 16];
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(h, chunk, sizeof chunk, &n, nullptr)) {
                r = {false, win32::LastErrno()};
                break;
            }
            if (n == 0)
                break;
            text.append(chunk, n);
        }
    }
    CloseHandle(h);
    return r;
}

IoResult CheckWritable(const std::string& path)
{
    // What the user set (the read-only attribute, which binds every user) and what the
    // system allows (the file's access list), asked by opening for writing without
    // touching a byte.
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return {false, EACCES};
    HANDLE h = CreateFileW(win32::WidePath(path).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {false, win32::LastErrno()};
    CloseHandle(h);
    return {};
}

}  // namespace tarvik::platform
