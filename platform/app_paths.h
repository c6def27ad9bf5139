#pragma once
// Names and places derived from the running program: the executable's path, the
// application and profile names built from it, and the configuration directory the
// profile lives in.

#include <string>
#include <string_view>

namespace tarvik::platform {

// The running executable's full path (from /proc/self/exe), empty if it cannot be read.
// No length limit: a deep install path must still give the right name.
std::string ExecutablePath();

// The file name of path (what follows the last '/', '\\' or ':') without its extension;
// only a '.' inside the file name starts an extension: "/x/.local/tarvik" -> "tarvik".
std::string AppNameFor(std::string_view path);
// The profile named after an application: "tarvik" -> "tarvik.INI".
std::string ProfileNameOf(std::string_view appName);
// ProfileNameOf(AppNameFor(path)): "Tarvik.EXE" -> "Tarvik.INI".
std::string ProfileNameFor(std::string_view path);

std::string AppName();  // AppNameFor(ExecutablePath())

// The configuration directory by the XDG rules: xdgConfigHome when it is an absolute
// path, else home + "/.config". Empty when neither gives an absolute path.
std::string ConfigDirFrom(const char* xdgConfigHome, const char* home);
// The same from the environment ($XDG_CONFIG_HOME, $HOME, else the password database).
std::string ConfigDir();

// Where a profile named fileName lives: a bare name goes in ConfigDir(); an absolute
// path is kept. Empty when there is no configuration directory.
std::string ProfilePath(std::string_view fileName);

}  // namespace tarvik::platform
