#pragma once
// The program's exit statuses when it is used from other programs.

namespace tarvik::control {

inline constexpr int kExitOk = 0;         // done; a switch: the KAM acknowledged it
inline constexpr int kExitRefused = 1;    // refused (by the KAM, or the settings sheet is open), not sent, or failed
inline constexpr int kExitUsage = 2;      // unknown option, bad argument, no such preset
inline constexpr int kExitNoCopy = 3;     // no copy runs to talk to
inline constexpr int kExitNoBus = 4;      // no session bus to reach a copy through
inline constexpr int kExitNoAnswer = 5;   // the running copy did not answer in time
inline constexpr int kExitUnconfirmed = 6;  // the switch went out, but the KAM did not answer it

}  // namespace tarvik::control
