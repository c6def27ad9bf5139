#pragma once
// Why a step of the serial port failed: the step, the errno it left, what that means for
// the link to the device, and the device it concerned. What an errno means for the link is
// decided here (the link only tells a port it closed itself, EBADF, from one that hung
// up); the words for each problem are the user interface's.

#include <string>

#include "platform/lock_holder.h"

namespace tarvik::platform {

// What the comm functions report about their last failing call.
struct PortError {
    std::string device;  // the path tried; the name as given when it maps to no device
    int error = 0;       // errno of the failing call, 0 when nothing failed
    LockHolder holder;   // who holds the device, when the opening found it locked
};

// The steps of opening, writing to and reading from the port.
enum class PortStep { None, Open, GetState, BuildState, SetState, Write, Read };

enum class LinkProblem {
    None,
    NoDevice,          // not there: unplugged, or mapped to nothing
    PermissionDenied,  // the user may not open it
    Busy,              // another program holds it
    NotSerial,         // no terminal device
    BadSettings,       // the stored settings cannot be used
    HungUp,            // it went away while open
    NotAcceptingData,  // the line stopped taking data
    Other,             // see the errno
};
inline constexpr int kLinkProblemCount = static_cast<int>(LinkProblem::Other) + 1;

// What an errno left by step means. A mode string the parser refuses is bad settings
// whatever the errno; a read fails only when the device went; a write can also find the
// line stalled. No errno of an opening means a hang-up: nothing was open yet.
LinkProblem ProblemOf(PortStep step, int error);

// The outcome of one step: Ok, or the failing step, its errno and what it means.
struct PortResult {
    PortStep failedStep = PortStep::None;
    int error = 0;
    LinkProblem problem = LinkProblem::None;
    std::string device;  // the device path it concerns
    LockHolder holder;   // who holds the device, for Busy where the system tells

    bool Ok() const { return failedStep == PortStep::None; }
    static PortResult Failure(PortStep step, int error, std::string device)
    {
        return {.failedStep = step, .error = error, .problem = ProblemOf(step, error), .device = std::move(device), .holder = {}};
    }
};

}  // namespace tarvik::platform
