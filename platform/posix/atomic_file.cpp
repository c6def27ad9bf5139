#include "platform/atomic_file.h"

#include <cerrno>
#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/posix/stat_status.h"

namespace tarvik::platform {
namespace {

IoResult Failed(int error) { return {false, error}; }

IoResult WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failed(errno);  // EFBIG and ENOSPC end up here
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

struct PathParts {
    std::string dir;  // with its trailing '/', empty for the working directory
    std::string base;
};

PathParts Split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// What every temporary name for base starts with; the writer's pid and a count follow.
std::string TempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

// The pid in a temporary's name after its prefix ("<pid>-<n>", both decimal), or 0 when
// the rest is not of that form.
pid_t TempOwner(std::string_view rest)
{
    const std::size_t dash = rest.find('-');
    const auto decimal = [](std::string_view digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || dash > 9 || !decimal(rest.substr(0, dash)) ||
        !decimal(rest.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// A name of our own beside the target, so the rename never crosses a file system.
int CreateTemp(const std::string& path, std::string& tempPath)
{
    const PathParts parts = Split(path);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = parts.dir + TempPrefix(parts.base) + std::to_string(getpid()) + "-" +
                   std::to_string(counter++);
        // 0666 here lets the kernel apply the umask for a new profile.
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

std::string ParentDir(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

IoResult ResolveLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0)
            return errno == ENOENT ? IoResult{} : Failed(errno);  // a new file is made here
        if (!S_ISLNK(st.st_mode))
            return {};
        if (hops == kMaxLinkHops)
            return Failed(ELOOP);
        // st_size may be 0 for links on some file systems: grow until the target fits.
        std::vector<char> buf(static_cast<std::size_t>(st.st_size) + 64);
        ssize_t n;
        while ((n = readlink(target.c_str(), buf.data(), buf.size())) >= 0 &&
               static_cast<std::size_t>(n) == buf.size())
            buf.resize(buf.size() * 2);
        if (n < 0)
            return Failed(errno);
        const std::string next(buf.data(), static_cast<std::size_t>(n));
        target = next.starts_with('/') ? next : ParentDir(target) + "/" + next;
    }
}

IoResult MakeDirs(const std::string& dir)
{
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? IoResult{} : Failed(ENOTDIR);
    if (errno != ENOENT)
        return Failed(errno);
    const std::string parent = ParentDir(dir);
    if (parent != dir) {
        if (IoResult r = MakeDirs(parent); !r.ok)
            return r;
    }
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return Failed(errno);
    return {};
}

IoResult ReplaceFile(const std::string& path, std::string_view content, int mode,
                     FileStatus* written, const FileTime* mtime)
{
    std::string tempPath;
    const int fd = CreateTemp(path, tempPath);
    if (fd < 0)
        return Failed(errno);

    IoResult r;
    if (mode >= 0 && fchmod(fd, static_cast<mode_t>(mode)) != 0)
        r = Failed(errno);
    if (r.ok)
        r = WriteAll(fd, content);
    if (r.ok && mtime) {
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(mtime->sec), static_cast<long>(mtime->nsec)}};
        if (futimens(fd, times) != 0)
            r = Failed(errno);
    }
    if (r.ok && fsync(fd) != 0)
        r = Failed(errno);
    // The rename keeps the file's identity and times, so this is the status of path after.
    if (struct stat st {}; r.ok && written) {
        if (fstat(fd, &st) != 0)
            r = Failed(errno);
        else
            *written = posix::StatusFrom(st);
    }
    // close is not retried: on Linux the descriptor is gone even when it reports EINTR.
    if (close(fd) != 0 && r.ok)
        r = Failed(errno);
    if (r.ok && rename(tempPath.c_str(), path.c_str()) != 0)
        r = Failed(errno);
    if (!r.ok) {
        unlink(tempPath.c_str());
        return r;
    }
    // The rename is done and visible; syncing the directory only makes it durable, so
    // a failure here is not reported as a failed write.
    if (const int dirFd = open(ParentDir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

void RemoveStaleTemps(const std::string& path)
{
    const PathParts parts = Split(path);
    const std::string prefix = TempPrefix(parts.base);
    DIR* dir = opendir(parts.dir.empty() ? "." : parts.dir.c_str());
    if (!dir)
        return;
    const pid_t self = getpid();
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix))
            continue;
        const pid_t owner = TempOwner(name.substr(prefix.size()));
        if (owner > 0 && owner != self && kill(owner, 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(dir), e->d_name, 0);
    }
    closedir(dir);
}

}  // namespace tarvik::platform
