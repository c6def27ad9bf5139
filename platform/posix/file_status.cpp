#include "platform/file_status.h"

#include <sys/stat.h>
#include <time.h>

#include <cerrno>

#include "platform/posix/stat_status.h"

namespace tarvik::platform {

IoResult FileStatusOf(const std::string& path, FileStatus& status)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return {false, errno};
    status = posix::StatusFrom(st);
    return {};
}

// File times come from the kernel's coarse clock. While that clock has not yet moved
// past a file's mtime, another write may land with the very same mtime.
bool MayChangeUnseen(const FileTime& mtime)
{
    timespec now{}, res{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    clock_getres(CLOCK_REALTIME_COARSE, &res);
    const auto ns = [](std::int64_t sec, std::int64_t nsec) { return sec * 1000000000LL + nsec; };
    return ns(now.tv_sec, now.tv_nsec) - ns(mtime.sec, mtime.nsec) <= ns(res.tv_sec, res.tv_nsec);
}

FileTime FineNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, now.tv_nsec};
}

}  // namespace tarvik::platform
