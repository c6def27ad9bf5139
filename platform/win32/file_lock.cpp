#include "platform/file_lock.h"

#include <windows.h>

#include "platform/file_status.h"
#include "platform/win32/file_info.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {

FileLock::FileLock(const std::string& lockPath)
{
    const std::wstring wide = win32::WidePath(lockPath);
    for (;;) {
        // Shared every way: the lock is the byte range, not the open.
        HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
            h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            m_error = win32::LastErrno();
            return;
        }
        OVERLAPPED whole{};
        if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
            m_error = win32::LastErrno();
            CloseHandle(h);
            return;
        }
        // The holder before us may have removed the file: the one the path names now is
        // the lock then.
        FileStatus held, named;
        if (win32::StatusOfHandle(h, held).ok && FileStatusOf(lockPath, named).ok &&
            held.volume == named.volume && held.fileId == named.fileId) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_path = lockPath;
            return;
        }
        CloseHandle(h);
    }
}

void FileLock::RemoveFile()
{
    if (m_handle != kNoHandle)
        DeleteFileW(win32::WidePath(m_path).c_str());
}

FileLock::~FileLock()
{
    if (m_handle != kNoHandle)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));  // closing releases the lock
}

}  // namespace tarvik::platform
