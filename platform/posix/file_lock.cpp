#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::platform {

FileLock::FileLock(const std::string& lockPath)
{
    for (;;) {
        int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EACCES) {
            // A lock file made by another user can still be locked through a read-only
            // handle. When there is none, the directory refused its creation: that is the
            // reason to report, not the missing file.
            fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                errno = EACCES;
        }
        if (fd < 0) {
            m_error = errno;
            return;
        }
        int rc;
        do
            rc = flock(fd, LOCK_EX);
        while (rc < 0 && errno == EINTR);
        if (rc < 0) {
            m_error = errno;
            close(fd);
            return;
        }
        // The holder before us may have removed the file (see RemoveFile): a lock on it
        // guards nothing any more, so the one the path names now is taken instead.
        struct stat held {}, named {};
        if (fstat(fd, &held) == 0 && stat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_handle = fd;
            m_path = lockPath;
            return;
        }
        close(fd);
    }
}

void FileLock::RemoveFile()
{
    if (Held())
        unlink(m_path.c_str());
}

FileLock::~FileLock()
{
    if (Held())
        close(static_cast<int>(m_handle));  // closing releases the lock
}

}  // namespace tarvik::platform
