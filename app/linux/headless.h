#pragma once
// The running copy without a window: the same KAM session and bus interface, for a
// computer by the radio that has no display (reached over ssh, or run by systemd). No
// widget toolkit is loaded. Whatever ends it (SIGTERM, SIGINT, SIGHUP, a Quit call), the
// KAM gets the restore pair first. What becomes of the port goes to standard error, never
// to a box.

#include "core/profile.h"

namespace tarvik::control {

// Runs until told to end; the exit status. Needs the session bus: without one there is
// nothing to serve, and it says so and ends at once.
int RunHeadless(Profile& profile);

}  // namespace tarvik::control
