/*
 * Cuts a path down to its bare file name and builds the profile's name from that; AppName starts
 * from the running executable.
 */
#include "platform/app_paths.h"

namespace tarvik::platform {

std::string AppNameFor(std::string_view path)
{
    // All three separators count whatever the platform: "C:\x\Tarvik.EXE" leaves "Tarvik.EXE",
    // then "Tarvik".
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

}  // namespace tarvik::platform
