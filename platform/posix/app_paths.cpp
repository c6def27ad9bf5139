#include "platform/app_paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"

namespace tarvik::platform {

namespace {

// Anything but a directory in the legacy place counts as a profile: a file, a link (even
// a dangling one, which a write would follow) or something IniFile reads as empty.
bool IsLegacyProfile(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool Present(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The profile's own place and the one of earlier versions, whatever exists.
std::string FolderProfilePath(const std::string& configDir, std::string_view fileName)
{
    return configDir + "/" + AppNameFor(fileName) + "/" + std::string(fileName);
}
std::string LegacyPathIn(const std::string& configDir, std::string_view fileName)
{
    return configDir + "/" + std::string(fileName);
}

// The second half of a move made as a copy: the original goes, or, when it cannot, the copy,
// so the file is never in both places.
int DropOriginal(const std::string& from, const std::string& to)
{
    if (unlink(from.c_str()) == 0)
        return 0;
    const int error = errno;
    unlink(to.c_str());
    return error;
}

// A link is recreated, not renamed: a relative target would name another file from the
// new folder, so the new link names the same file by an absolute path.
int MoveLink(const std::string& from, const std::string& to)
{
    std::vector<char> buf(4096);
    const ssize_t n = readlink(from.c_str(), buf.data(), buf.size());
    if (n < 0)
        return errno;
    if (static_cast<std::size_t>(n) >= buf.size())
        return ENAMETOOLONG;
    std::string target(buf.data(), static_cast<std::size_t>(n));
    if (!target.starts_with('/'))
        target = ParentDir(from) + "/" + target;
    if (symlink(target.c_str(), to.c_str()) != 0)
        return errno;
    return DropOriginal(from, to);
}

// rename without replacing: a profile that another copy of the program has just made in
// the new place must win. link and unlink do the same where the file system cannot.
int MoveFile(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    return DropOriginal(from, to);
}

// The move itself, with the legacy profile's lock held.
ProfileMove MoveHeld(const std::string& legacy, const std::string& path)
{
    struct stat st {};
    if (lstat(legacy.c_str(), &st) != 0)  // another copy moved it while we waited
        return {Present(path) ? ProfileMove::NewOneKept : ProfileMove::NothingToMove};
    const int error = S_ISLNK(st.st_mode) ? MoveLink(legacy, path) : MoveFile(legacy, path);
    if (error == EEXIST)
        return {ProfileMove::NewOneKept};
    if (error != 0)
        return {ProfileMove::Failed, error};
    return {ProfileMove::Moved};
}

}  // namespace

std::string ExecutablePath()
{
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buf.size()) {
            std::string path(buf.data(), static_cast<std::size_t>(n));
            // An executable replaced while it runs (a package upgrade) reads back with
            // this suffix; without the cut the profile's name would change with it.
            constexpr std::string_view kDeleted = " (deleted)";
            if (path.ends_with(kDeleted))
                path.resize(path.size() - kDeleted.size());
            return path;
        }
        buf.resize(buf.size() * 2);  // possibly cut: try again with more room
    }
}

std::string ConfigDirFrom(const char* xdgConfigHome, const char* home)
{
    // Empty or relative values are to be ignored, not resolved against the working
    // directory.
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        return xdgConfigHome;
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return {};
}

std::string ConfigDir()
{
    const char* home = std::getenv("HOME");
    std::string dir = ConfigDirFrom(std::getenv("XDG_CONFIG_HOME"), home);
    if (!dir.empty())
        return dir;
    // No usable $HOME: the password database knows the home directory.
    std::vector<char> buf(4096);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found)
        return ConfigDirFrom(nullptr, found->pw_dir);
    return {};
}

std::string RuntimeDirFrom(const char* xdgRuntimeDir, unsigned uid)
{
    if (xdgRuntimeDir && xdgRuntimeDir[0] == '/')
        return xdgRuntimeDir;
    return "/run/user/" + std::to_string(uid);
}

std::string RuntimeDir()
{
    return RuntimeDirFrom(std::getenv("XDG_RUNTIME_DIR"), getuid());
}

std::string ProfilePath(std::string_view fileName)
{
    if (fileName.starts_with('/'))
        return std::string(fileName);
    const std::string dir = ConfigDir();
    if (dir.empty())
        return {};
    std::string path = FolderProfilePath(dir, fileName);
    if (!Present(path)) {
        // Only while the move has not been made: then the old file still holds the settings.
        std::string legacy = LegacyPathIn(dir, fileName);
        if (IsLegacyProfile(legacy))
            return legacy;
    }
    return path;
}

std::string LegacyProfilePath(std::string_view fileName)
{
    if (fileName.starts_with('/'))
        return {};
    const std::string dir = ConfigDir();
    return dir.empty() ? std::string() : LegacyPathIn(dir, fileName);
}

ProfileMove MoveLegacyProfile(std::string_view fileName)
{
    const std::string legacy = LegacyProfilePath(fileName);
    if (legacy.empty() || !IsLegacyProfile(legacy))
        return {};
    const std::string path = FolderProfilePath(ConfigDir(), fileName);
    if (Present(path))
        return {ProfileMove::NewOneKept};
    if (const IoResult r = MakeDirs(ParentDir(path)); !r.ok)
        return {ProfileMove::Failed, r.error};

    // Writers of the old place hold this lock across their read-modify-replace.
    std::string target;
    if (const IoResult r = ResolveLinks(legacy, target); !r.ok)
        return {ProfileMove::Failed, r.error};
    FileLock lock(target + ".lock");
    if (!lock.Held())
        return {ProfileMove::Failed, lock.Error()};
    // Whatever comes of the move, its lock file goes: the new place has a lock of its own,
    // and one for the old place is made again by the next write there, if any.
    const ProfileMove move = MoveHeld(legacy, path);
    lock.RemoveFile();
    return move;
}

}  // namespace tarvik::platform
