#pragma once
// What a start of the program asks of the window it opens.

namespace tarvik::control {

// What the window of this start is asked to do once it is ready.
struct LaunchRequest {
    int preset = -1;     // 0..2: select it as a click would; -1: nothing
    // Off where no session bus exists, and for any window the program's entry did not
    // start (a test's): such a window runs alone and never touches the user's bus.
    bool useBus = false;
};

}  // namespace tarvik::control
