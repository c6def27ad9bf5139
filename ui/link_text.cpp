/*
 * Turns a link state into the words shown to the operator. LinkStateText joins two halves that can
 * also be had alone: LinkStateWhat for the outcome, which takes its reason from ProblemWords, and
 * DeviceAndPortText for the place.
 */
#include "ui/link_text.h"

#include <array>
#include <cstring>
#include <string_view>

using tarvik::LinkProblem;
using tarvik::LinkState;

namespace {

// Indexed by the problem.
constexpr std::array<std::string_view, tarvik::platform::kLinkProblemCount> kProblemWords{
    "",                                        // None
    "no such device",                          // NoDevice
    "permission denied",                       // PermissionDenied
    "busy, held by another program",           // Busy
    "not a serial device",                     // NotSerial
    "the stored port settings cannot be used", // BadSettings
    "hung up",                                 // HungUp
    "not accepting data",                      // NotAcceptingData
    "",                                        // Other: the system's text for the errno
};

}  // namespace

// Other is caught before the table, whose entry for it is empty. The table must keep the order of
// LinkProblem, as the value is used as the index unchecked.
std::string ProblemWords(LinkProblem problem, int error)
{
    if (problem == LinkProblem::Other)
        return std::strerror(error);
    return std::string(kProblemWords[static_cast<size_t>(problem)]);
}

std::string LinkStateText(const LinkState& state)
{
    return LinkStateWhat(state) + ": " + DeviceAndPortText(state.device, state.port);
}

std::string LinkStateWhat(const LinkState& state)
{
    std::string what;
    switch (state.kind) {
    // A port closed without a problem gets no reason, which avoids a dangling comma.
    case LinkState::Kind::Closed:
        what = state.problem == LinkProblem::None
                   ? "Port closed"
                   : "Port closed, " + ProblemWords(state.problem, state.error);
        break;
    case LinkState::Kind::Ready:
        what = "Ready";
        break;
    case LinkState::Kind::Sent:
        what = "Sent, no answer";
        break;
    case LinkState::Kind::Acknowledged:
        what = "Acknowledged";
        break;
    case LinkState::Kind::Refused:
        what = "Refused by the KAM (EH?)";
        break;
    case LinkState::Kind::NotSent:
        what = "Not sent, " + ProblemWords(state.problem, state.error);
        break;
    }
    return what;
}

std::string DeviceAndPortText(const std::string& device, int port)
{
    // Ports count from 0: 0 gives COM1 and 3 gives COM4, while -1 or 4 gives "no port". A device
    // itself named COM1 on port 0 shows as "COM1", not "COM1 (COM1)".
    const std::string com = port >= 0 && port < 4 ? "COM" + std::to_string(port + 1) : "no port";
    if (device.empty() || device == com)
        return com;
    return device + " (" + com + ")";
}
