#include "platform/win32/file_info.h"

#include "platform/win32/win32_error.h"

namespace tarvik::platform::win32 {

namespace {
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kEpochDifference = 11644473600LL;  // seconds from 1601 to 1970
}  // namespace

FileTime TimeOf(const FILETIME& ft)
{
    const std::int64_t ticks =
        static_cast<std::int64_t>((std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime);
    return {ticks / kTicksPerSecond - kEpochDifference, (ticks % kTicksPerSecond) * 100};
}

FILETIME FileTimeOf(const FileTime& t)
{
    const auto ticks = static_cast<std::uint64_t>((t.sec + kEpochDifference) * kTicksPerSecond + t.nsec / 100);
    return {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

IoResult StatusOfHandle(HANDLE h, FileStatus& status)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) {
        // A device or pipe has no such record; it is something else than a file.
        if (GetFileType(h) != FILE_TYPE_DISK) {
            status = {};
            status.kind = FileKind::Other;
            return {};
        }
        return {false, LastErrno()};
    }
    status.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Directory
                  : GetFileType(h) == FILE_TYPE_DISK                  ? FileKind::Regular
                                                                      : FileKind::Other;
    status.volume = info.dwVolumeSerialNumber;
    status.fileId = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    status.mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    status.mtime = TimeOf(info.ftLastWriteTime);
    return {};
}

}  // namespace tarvik::platform::win32
