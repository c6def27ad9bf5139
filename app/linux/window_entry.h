#pragma once
// The window half of the program lives in a module of its own, loaded only when a
// window is to run: the command line then never pays for loading the widget toolkit.
// The program's executable finds the module next to itself (build tree) or in the
// installed module directory, and calls this one function.

extern "C" {

// Runs the application object with the window; the process exit status. preset is 0..2
// to select that preset once the window is ready, or -1; useBus 0 where no session bus
// exists, so the window runs alone.
int tarvik_run_window(int argc, char** argv, int preset, int useBus);
using TarvikRunWindowFn = int (*)(int, char**, int, int);

}

namespace tarvik::control {

inline constexpr const char* kWindowModule = "libtarvik_window.so";
inline constexpr const char* kWindowEntry = "tarvik_run_window";

}  // namespace tarvik::control
