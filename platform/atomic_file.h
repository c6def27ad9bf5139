#pragma once
// Replacing a file's content so that a crash, a full disk or a size limit leaves either
// the old or the new content, never a mix, and never an empty file. Each platform
// implements these functions.

#include <string>
#include <string_view>

#include "platform/file_status.h"

namespace tarvik::platform {

// The directory part of path: "/a/b" -> "/a", "/a" -> "/", "a" -> ".".
std::string ParentDir(const std::string& path);

// The file that a write through path changes: symbolic links followed to their final
// target, which need not exist yet; path itself when it is no link. A relative link
// resolves against the link's own directory. More than kMaxLinkHops links fail with
// ELOOP, as opening the path does.
inline constexpr int kMaxLinkHops = 40;
IoResult ResolveLinks(const std::string& path, std::string& target);

// Creates dir and any missing parents, each with mode 0700.
IoResult MakeDirs(const std::string& dir);

// Writes content to a new file in path's directory, syncs it and renames it over path,
// then syncs the directory. The new file gets permission bits mode, or 0666 less the
// umask when mode is negative, and modification time mtime when one is given; written,
// when given, receives its status. On failure path is untouched and the new file removed.
//
// The new file is named ".<name>.tmp-<pid>-<n>" after path's name and the writer's
// process id, so a writer killed before its rename leaves a file that says whose it was.
IoResult ReplaceFile(const std::string& path, std::string_view content, int mode,
                     FileStatus* written = nullptr, const FileTime* mtime = nullptr);

// Removes the files that ReplaceFile left beside path in processes that no longer run.
// Nothing else is touched: not another name, not a file of a live process (nor of one
// this process may not signal, which can only be live).
void RemoveStaleTemps(const std::string& path);

}  // namespace tarvik::platform
