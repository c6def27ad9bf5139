#pragma once
// Reading a profile whole, and asking whether it may be written. Each platform implements
// these; the INI engine is written against them.

#include <string>

#include "platform/file_status.h"

namespace tarvik::platform {

// The whole content of path when it is a regular file (exists true), with the status of
// the file actually read. Only a regular file counts: a FIFO would block the open or the
// read for good and a device never ends, so anything else reads as no file (exists
// false, status.kind says what was found, FileKind::None for nothing at all). A missing
// file is no error.
IoResult ReadRegularFile(const std::string& path, std::string& text, bool& exists,
                         FileStatus& status);

// Whether this process may write to the existing file path by its effective rights.
IoResult CheckWritable(const std::string& path);

}  // namespace tarvik::platform
