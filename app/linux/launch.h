#pragma once
// What a start of the program does with its command line before any window exists:
// prints help or version, talks to a running copy (starting one apart from the caller for
// --preset when none runs), or decides that this start opens the window, and with which
// preset.

#include <optional>

#include "core/profile.h"
#include "control/command_line.h"
#include "control/launch_request.h"

namespace tarvik::control {

// Runs the command. Returns the exit status when this start is done, or nothing when it
// must open the window (request filled in). Presets named on the command line while no
// copy runs are looked up in the profile, so a bad name fails before any copy starts.
std::optional<int> RunCommand(const Command& command, Profile& profile, LaunchRequest& request);

}  // namespace tarvik::control
