#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/posix/stat_status.h"

namespace tarvik::platform {
namespace {

// Below this a file's buffer comes from memory the process has already.
constexpr std::size_t kPopulateFrom = std::size_t{1} << 18;

// The whole file, reserved from its status so a large profile grows no buffer, and never
// zero-filled first: the bytes come through a small buffer that stays in the cache. A
// file that grows meanwhile is read to its end all the same.
IoResult ReadAll(int fd, std::size_t size, std::string& out)
{
    out.clear();
    out.reserve(size);
    // A large buffer is fresh memory from the kernel: one call provides all of its pages,
    // where touching them one by one would trap once a page. Only a hint; a kernel
    // without it provides them as they are touched.
    if (size >= kPopulateFrom) {
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(out.data()) + page - 1) & ~(page - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(out.data()) + size) & ~(page - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? IoResult{} : IoResult{false, errno};
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

IoResult ReadRegularFile(const std::string& path, std::string& text, bool& exists,
                         FileStatus& status)
{
    exists = false;
    status = {};
    // Non-blocking, so that a FIFO in the profile's place cannot hold up the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? IoResult{} : IoResult{false, errno};
    IoResult r{};
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        r = {false, errno};
    } else {
        status = posix::StatusFrom(st);
        if (status.kind == FileKind::Regular) {
            exists = true;
            r = ReadAll(fd, static_cast<std::size_t>(st.st_size), text);
        }
    }
    close(fd);
    return r;
}

IoResult CheckWritable(const std::string& path)
{
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return {false, errno};
    return {};
}

}  // namespace tarvik::platform
