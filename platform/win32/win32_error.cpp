/*
 * Turns Win32 error codes into errno values through one switch. LastErrno feeds it the calling
 * thread's last error, while OpenErrnoOf answers one code itself for a port's opening and passes
 * the rest on. No state is kept here.
 */
#include "platform/win32/win32_error.h"

#include <windows.h>

#include <cerrno>

namespace tarvik::platform::win32 {

int ErrnoOf(unsigned long win32Error)
{
    switch (win32Error) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_UNIT:
        return ENOENT;
    // For a port, see OpenErrnoOf.
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_PIPE_BUSY:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
    // Despite its name, Windows describes this code as a file name that is too long.
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TIMEOUT:
    case WAIT_TIMEOUT:
        return ETIMEDOUT;
    // What a serial device answers once it is unplugged or its driver gave up on it.
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_OPERATION_ABORTED:
    case ERROR_BROKEN_PIPE:
        return EIO;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return ENOTTY;
    // An unlisted code still yields a nonzero errno, so a failure cannot read as the 0 of
    // ERROR_SUCCESS.
    default:
        return EIO;
    }
}

// Call it before any other API call, which could replace the thread's last error.
int LastErrno() { return ErrnoOf(GetLastError()); }

int OpenErrnoOf(unsigned long win32Error)
{
    // ERROR_PRIVILEGE_NOT_HELD is not caught here, so it stays EACCES even for a port.
    return win32Error == ERROR_ACCESS_DENIED ? EBUSY : ErrnoOf(win32Error);
}

}  // namespace tarvik::platform::win32
