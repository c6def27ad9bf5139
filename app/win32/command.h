#pragma once
// What a start on Windows does with its command line before any window: a call is handed
// to the copy running in the same session, and its outcome printed and returned.

#include <optional>

#include "control/command_line.h"
#include "core/profile.h"

namespace tarvik::app {

// The exit status when the command is done; nothing when this start is to open the window.
std::optional<int> RunCommand(const control::Command& command, const Profile& profile);

}  // namespace tarvik::app
