#pragma once
// An exclusive advisory lock held on a lock file for the object's lifetime. The lock
// file is left in place afterwards, unless its holder removes it while holding it: a
// waiter then finds the file it locked gone and locks the one the path names next, so
// two writers never hold "the" lock on two different files. Each platform implements it.

#include <cstdint>
#include <string>

namespace tarvik::platform {

class FileLock {
public:
    // Creates lockPath if needed and waits until the lock is held.
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return m_handle != kNoHandle; }
    int Error() const { return m_error; }  // errno of the step that failed
    // Removes the lock file while the lock is held, for a place no one will write again.
    void RemoveFile();

private:
    std::string m_path;
    // A descriptor or a system handle, whichever the platform locks through.
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t m_handle = kNoHandle;
    int m_error = 0;
};

}  // namespace tarvik::platform
