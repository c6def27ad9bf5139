#pragma once
// Names and places derived from the running program: the executable's path, the
// application and profile names built from it, and the configuration directory the
// profile lives in. The names are made here, from text alone; where things are (the
// executable, the configuration directory, the profile and its move) each platform says.

#include <string>
#include <string_view>

namespace tarvik::platform {

// The running executable's full path as the system reports it, empty if it cannot be read.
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

// ExecutablePath and what follows are the platform's part; ConfigDirFrom is POSIX's alone.

// The configuration directory by the XDG rules: xdgConfigHome when it is an absolute
// path, else home + "/.config". Empty when neither gives an absolute path.
std::string ConfigDirFrom(const char* xdgConfigHome, const char* home);
// The configuration directory: on POSIX ConfigDirFrom the environment ($XDG_CONFIG_HOME,
// $HOME, else the password database).
std::string ConfigDir();

// The user's runtime directory by the XDG rules, where the session bus listens:
// xdgRuntimeDir when it is an absolute path, else /run/user/<uid>, where the login
// manager makes it for sessions that do not name it (cron, su, a service's job).
std::string RuntimeDirFrom(const char* xdgRuntimeDir, unsigned uid);
// RuntimeDirFrom the environment ($XDG_RUNTIME_DIR) and this process's user.
std::string RuntimeDir();

// Where a profile named fileName lives: a bare name goes in a folder of ConfigDir() named
// like the file without its extension ("tarvik.INI" -> "<config>/tarvik/tarvik.INI"); an
// absolute path is kept. While only the legacy profile exists (a move that could not be
// made) it is that one, so its settings are never lost. Empty without a configuration
// directory.
std::string ProfilePath(std::string_view fileName);
// Where earlier versions kept a bare-named profile: directly in ConfigDir(). Empty for an
// absolute name or without a configuration directory.
std::string LegacyProfilePath(std::string_view fileName);

struct ProfileMove {
    enum Outcome {
        NothingToMove,  // no legacy profile
        Moved,          // the legacy profile now is the profile
        NewOneKept,     // both exist: the new one is the profile, the legacy one is left alone
        Failed,         // nothing changed; the legacy profile stays the profile
    };
    Outcome outcome = NothingToMove;
    int error = 0;  // errno of the step that failed
};

// Moves the legacy profile to ProfilePath's place when only the legacy one exists: a
// rename, so its bytes, mode and inode are kept, never a copy; the new folder is made
// 0700. A legacy symbolic link is moved as a link that still names the same file. Holds
// the legacy lock across the move, so no writer of the old place is cut short, and
// removes that lock file after it, whatever the outcome. Call it once before the profile
// is first read.
ProfileMove MoveLegacyProfile(std::string_view fileName);

}  // namespace tarvik::platform
