#pragma once
// What the profile code knows of a file without reading it: which file it is, its kind,
// size, permission bits and modification time, in types of its own so that every
// platform can fill them. Each platform implements the functions declared here.

#include <cstdint>
#include <string>

namespace tarvik::platform {

struct IoResult {
    bool ok = true;
    int error = 0;  // errno of the step that failed
};

enum class FileKind {
    None,  // nothing there, or not looked at
    Regular,
    Directory,
    Other,  // a FIFO, socket or device
};

struct FileTime {
    std::int64_t sec = 0;
    std::int64_t nsec = 0;
    bool operator==(const FileTime&) const = default;
};

struct FileStatus {
    FileKind kind = FileKind::None;
    // Together they tell one file from another, whatever its name: a file replaced by a
    // rename gets another pair.
    std::uint64_t volume = 0;
    std::uint64_t fileId = 0;
    std::uint64_t size = 0;
    std::uint32_t mode = 0;  // permission bits, 07777
    FileTime mtime;
};

// The status of the file path names, links followed. A missing file fails with ENOENT.
IoResult FileStatusOf(const std::string& path, FileStatus& status);

// Whether a write may yet land on a file with the modification time mtime and leave it
// unchanged: file times come from a coarse clock that may not have moved past it.
bool MayChangeUnseen(const FileTime& mtime);

// The present time from the finest clock there is: a stamp no coarse file time repeats.
FileTime FineNow();

}  // namespace tarvik::platform
