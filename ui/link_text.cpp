#include "ui/link_text.h"

#include <cstring>

#include "ui/framework/resource_text.h"

using tarvik::LinkProblem;
using tarvik::LinkState;
using tarvik::fw::FillArgs;
using tarvik::fw::TrText;

namespace {

// The words for a problem alone: "no such device", "not accepting data", ...
std::string LinkProblemText(LinkProblem problem, int error)
{
    switch (problem) {
    case LinkProblem::None:
        return {};
    case LinkProblem::NoDevice:
        return TrText("LinkText", "no such device");
    case LinkProblem::PermissionDenied:
        return TrText("LinkText", "permission denied");
    case LinkProblem::Busy:
        return TrText("LinkText", "busy, held by another program");
    case LinkProblem::NotSerial:
        return TrText("LinkText", "not a serial device");
    case LinkProblem::BadSettings:
        return TrText("LinkText", "the port settings cannot be used");
    case LinkProblem::HungUp:
        return TrText("LinkText", "hung up");
    case LinkProblem::NotAcceptingData:
        return TrText("LinkText", "not accepting data");
    case LinkProblem::Other:
        break;
    }
    return std::strerror(error);
}

}  // namespace

std::string LinkStateText(const LinkState& state)
{
    return LinkStateWhat(state) + ": " + DeviceAndPortText(state.device, state.port);
}

std::string LinkStateWhat(const LinkState& state)
{
    std::string what;
    switch (state.kind) {
    case LinkState::Kind::Closed:
        what = state.problem == LinkProblem::None
                   ? TrText("LinkText", "Port closed")
                   : FillArgs(TrText("LinkText", "Port closed, %1"),
                              {LinkProblemText(state.problem, state.error)});
        break;
    case LinkState::Kind::Ready:
        what = TrText("LinkText", "Ready");
        break;
    case LinkState::Kind::Sent:
        what = TrText("LinkText", "Sent, no answer");
        break;
    case LinkState::Kind::Acknowledged:
        what = TrText("LinkText", "Acknowledged");
        break;
    case LinkState::Kind::Refused:
        what = TrText("LinkText", "Refused by the KAM (EH?)");
        break;
    case LinkState::Kind::NotSent:
        what = FillArgs(TrText("LinkText", "Not sent, %1"), {LinkProblemText(state.problem, state.error)});
        break;
    }
    return what;
}

std::string DeviceAndPortText(const std::string& device, int port)
{
    const std::string com =
        port >= 0 && port < 4 ? "COM" + std::to_string(port + 1) : TrText("LinkText", "no port");
    if (device.empty() || device == com)
        return com;
    return device + " (" + com + ")";
}
