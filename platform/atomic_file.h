#pragma once
// Replacing a file's content so that a crash, a full disk or a size limit leaves either
// the old or the new content, never a mix, and never an empty file.

#include <string>
#include <string_view>

namespace tarvik::platform {

struct IoResult {
    bool ok = true;
    int error = 0;  // errno of the step that failed
};

// The directory part of path: "/a/b" -> "/a", "/a" -> "/", "a" -> ".".
std::string ParentDir(const std::string& path);

// The file that a write through path changes: symbolic links followed to their final
// target, which need not exist yet. path itself when it is no link.
std::string ResolveLinks(const std::string& path);

// Creates dir and any missing parents, each with mode 0700.
IoResult MakeDirs(const std::string& dir);

// Writes content to a new file in path's directory, syncs it and renames it over path,
// then syncs the directory. The new file gets permission bits mode, or 0666 less the
// umask when mode is negative. On failure path is untouched and the new file removed.
IoResult ReplaceFile(const std::string& path, std::string_view content, int mode);

}  // namespace tarvik::platform
