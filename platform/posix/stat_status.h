/*
 * Converts a stat result to a FileStatus in one inline function, so callers that read a file and
 * callers that only query it fill the record alike.
 */
#pragma once
// A stat record in the portable terms of file_status.h.

#include <sys/stat.h>

#include "platform/file_status.h"

namespace tarvik::platform::posix {

inline FileStatus StatusFrom(const struct stat& st)
{
    FileStatus s;
    s.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
             : S_ISDIR(st.st_mode) ? FileKind::Directory
                                   : FileKind::Other;
    s.volume = static_cast<std::uint64_t>(st.st_dev);
    s.fileId = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    // Drops the file type, which kind holds: 0100644 becomes 0644.
    s.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    s.mtime = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    return s;
}

}  // namespace tarvik::platform::posix
