/*
 * Collects what bears on this process's access to a device node: owner, group and mode bits beside
 * the effective uid, plus, for a character device, its kernel name and subsystem read from sysfs
 * links.
 */
#include "platform/device_access.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <vector>

namespace tarvik::platform {
namespace {

std::string GroupName(gid_t gid)
{
    const long size = sysconf(_SC_GETGR_R_SIZE_MAX);
    // sysconf gives -1 when it has no figure; an entry too big for the buffer leaves the name
    // empty.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 4096);
    group entry {};
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->gr_name;
}

std::string LinkBaseName(const std::string& link)
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
    // A completely filled buffer may hold a cut target, so it counts as failure.
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return {};
    const std::string target(buffer.data(), static_cast<size_t>(n));
    // Without a slash, npos + 1 wraps to 0 and the whole target is kept; "../../class/tty" gives
    // "tty".
    return target.substr(target.rfind('/') + 1);
}

}  // namespace

std::optional<DeviceAccess> ExamineDevice(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a symlink reports the device behind it.
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return std::nullopt;
    DeviceAccess d{path, st.st_uid, st.st_gid, st.st_mode & 07777, GroupName(st.st_gid),
                   geteuid(), {}, {}};
    if (S_ISCHR(st.st_mode)) {
        // sysfs links each character device number to the kernel's device directory,
        // which is named after the device and links to its subsystem.
        const std::string sys = "/sys/dev/char/" + std::to_string(major(st.st_rdev)) + ":" +
                                std::to_string(minor(st.st_rdev));
        d.kernelName = LinkBaseName(sys);
        if (!d.kernelName.empty())
            d.subsystem = LinkBaseName(sys + "/subsystem");
    }
    return d;
}

}  // namespace tarvik::platform
