#pragma once
// An exclusive advisory lock held on a lock file for the object's lifetime. The lock
// file is left in place afterwards: removing it would let two writers hold "the" lock on
// two different files.

#include <string>

namespace tarvik::platform {

class FileLock {
public:
    // Creates lockPath if needed and waits until the lock is held.
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    int Error() const { return m_error; }  // errno of the step that failed

private:
    int m_fd = -1;
    int m_error = 0;
};

}  // namespace tarvik::platform
