#pragma once
// A file's status as the system reports it for an open handle, in the program's own types.

#include <windows.h>

#include "platform/file_status.h"

namespace tarvik::platform::win32 {

// Seconds and nanoseconds since 1970, as on POSIX, from the system's 100 ns ticks since 1601.
FileTime TimeOf(const FILETIME& ft);
FILETIME FileTimeOf(const FileTime& t);

// Kind, identity, size, write permission (the read-only attribute) and modification time.
IoResult StatusOfHandle(HANDLE h, FileStatus& status);

}  // namespace tarvik::platform::win32
