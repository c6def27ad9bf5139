#include "platform/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tarvik::platform {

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

std::string AppNameFor(std::string_view path)
{
    const std::size_t sep = path.find_last_of("/\\:");
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    // A leading dot marks a hidden file, not an extension.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string ProfileNameOf(std::string_view appName) { return std::string(appName) + ".INI"; }

std::string ProfileNameFor(std::string_view path) { return ProfileNameOf(AppNameFor(path)); }

std::string AppName() { return AppNameFor(ExecutablePath()); }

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

std::string ProfilePath(std::string_view fileName)
{
    if (fileName.starts_with('/'))
        return std::string(fileName);
    const std::string dir = ConfigDir();
    if (dir.empty())
        return {};
    return dir + "/" + std::string(fileName);
}

}  // namespace tarvik::platform
