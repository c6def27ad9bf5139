#include "platform/file_status.h"

#include <windows.h>

#include "platform/win32/file_info.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {

IoResult FileStatusOf(const std::string& path, FileStatus& status)
{
    // Attributes only, shared every way: looking must never get in a writer's way.
    HANDLE h = CreateFileW(win32::WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {false, win32::LastErrno()};
    const IoResult r = win32::StatusOfHandle(h, status);
    CloseHandle(h);
    return r;
}

bool MayChangeUnseen(const FileTime& mtime)
{
    // File times are taken from the system clock at its tick; a write within the same
    // tick can leave the time as it was.
    DWORD adjustment = 0, increment = 0;
    BOOL disabled = FALSE;
    GetSystemTimeAdjustment(&adjustment, &increment, &disabled);
    const std::int64_t tickNs = std::int64_t{increment > 0 ? increment : 156250} * 100;
    const FileTime now = FineNow();
    const auto ns = [](const FileTime& t) { return t.sec * 1000000000LL + t.nsec; };
    return ns(now) - ns(mtime) <= tickNs;
}

FileTime FineNow()
{
    FILETIME ft{};
    GetSystemTimePreciseAsFileTime(&ft);
    return win32::TimeOf(ft);
}

}  // namespace tarvik::platform
