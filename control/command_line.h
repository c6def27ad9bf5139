#pragma once
// The command line, read before anything needs a display.

#include <string>
#include <vector>

namespace tarvik::control {

struct Command {
    enum class Action { Window, Preset, List, Status, Restore, Quit, Headless, Help, Version, Usage };
    Action action = Action::Window;
    std::string preset;  // the NAME|N of --preset
    std::string text;    // the help or version text, or for Usage the one-line reason
};

// arguments[0] is the program; all of them UTF-8. Never exits; the caller prints and
// chooses the status.
Command ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarvik::control
