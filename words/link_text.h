#pragma once
// The link to the KAM in one line of words, as the main window shows it and screen readers
// read it: what happened to the last selection (or why the port is closed), then the device
// and its port name.

#include <string>
#include <vector>

#include "core/kam_link.h"

// "Acknowledged: /dev/ttyUSB0 (COM1)", "Not sent, no such device: /dev/ttyS0 (COM1)", ...
std::string LinkStateText(const tarvik::LinkState& state);
// The part before the device: "Acknowledged", "Not sent, no such device", ...
std::string LinkStateWhat(const tarvik::LinkState& state);
// That part for every state a link can come to, and for state itself (whose problem may
// be a system message of its own).
std::vector<std::string> EveryLinkStateWhat(const tarvik::LinkState& state);

// The words for a problem alone, the same on the link line and in the port messages:
// "no such device", "not accepting data", ...; for Other the system's text for error.
// Busy names the holder where it is known: "busy, held by minicom (process 4711)".
std::string ProblemWords(tarvik::LinkProblem problem, int error, const tarvik::LockHolder& holder = {});

// "/dev/ttyUSB0 (COM1)" for port 0; the port name alone when the device is none or is that
// name; "no port" stands in for a port setting outside COM1..COM4.
std::string DeviceAndPortText(const std::string& device, int port);

