#pragma once
// What a start of the program does with its command line before any window exists:
// prints help or version, talks to a running copy (starting one apart from the caller for
// --preset when none runs), or decides that this start opens the window, and with which
// preset.

#include <optional>

#include "core/profile.h"
#include "ui/control/command_line.h"

namespace tarvik::control {

// What the window of this start is asked to do once it is ready.
struct LaunchRequest {
    int preset = -1;     // 0..2: select it as a click would; -1: nothing
    // Off where no session bus exists, and for any window the program's entry did not
    // start (a test's): such a window runs alone and never touches the user's bus.
    bool useBus = false;
};

// Runs the command. Returns the exit status when this start is done, or nothing when it
// must open the window (request filled in). Presets named on the command line while no
// copy runs are looked up in the profile, so a bad name fails before any copy starts.
std::optional<int> RunCommand(const Command& command, Profile& profile, LaunchRequest& request);

}  // namespace tarvik::control
