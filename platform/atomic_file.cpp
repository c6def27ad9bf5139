#include "platform/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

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

// A name of our own beside the target, so the rename never crosses a file system.
int CreateTemp(const std::string& path, std::string& tempPath)
{
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = dir + "." + base + ".tmp-" + std::to_string(getpid()) + "-" +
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

std::string ResolveLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit on link chains
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size) + 1);
        const ssize_t n = readlink(current.c_str(), buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buf.size())
            return current;
        const std::string target(buf.data(), static_cast<std::size_t>(n));
        current = target.starts_with('/') ? target : ParentDir(current) + "/" + target;
    }
    return current;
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

IoResult ReplaceFile(const std::string& path, std::string_view content, int mode)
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
    if (r.ok && fsync(fd) != 0)
        r = Failed(errno);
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

}  // namespace tarvik::platform
