#include "ui/link_text.h"

#include <cstring>

using tarvik::LinkProblem;
using tarvik::LinkState;

namespace {

// The words for a problem alone: "no such device", "not accepting data", ...
std::string LinkProblemText(LinkProblem problem, int error)
{
    switch (problem) {
    case LinkProblem::None:
        return {};
    case LinkProblem::NoDevice:
        return "no such device";
    case LinkProblem::PermissionDenied:
        return "permission denied";
    case LinkProblem::Busy:
        return "busy, held by another program";
    case LinkProblem::NotSerial:
        return "not a serial device";
    case LinkProblem::BadSettings:
        return "the port settings cannot be used";
    case LinkProblem::HungUp:
        return "hung up";
    case LinkProblem::NotAcceptingData:
        return "not accepting data";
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
                   ? "Port closed"
                   : "Port closed, " + LinkProblemText(state.problem, state.error);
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
        what = "Not sent, " + LinkProblemText(state.problem, state.error);
        break;
    }
    return what;
}

std::vector<std::string> EveryLinkStateWhat(const LinkState& state)
{
    using K = LinkState::Kind;
    using P = LinkProblem;
    std::vector<std::string> texts{LinkStateWhat(state)};
    LinkState other;
    for (K kind : {K::Closed, K::Ready, K::Sent, K::Acknowledged, K::Refused}) {
        other.kind = kind;
        texts.push_back(LinkStateWhat(other));
    }
    // A system message (LinkProblem::Other) only ever comes as the state itself.
    for (P problem : {P::NoDevice, P::PermissionDenied, P::Busy, P::NotSerial, P::BadSettings, P::HungUp,
                      P::NotAcceptingData})
        for (K kind : {K::Closed, K::NotSent}) {
            other.kind = kind;
            other.problem = problem;
            texts.push_back(LinkStateWhat(other));
        }
    return texts;
}

std::string DeviceAndPortText(const std::string& device, int port)
{
    const std::string com = port >= 0 && port < 4 ? "COM" + std::to_string(port + 1) : "no port";
    if (device.empty() || device == com)
        return com;
    return device + " (" + com + ")";
}
