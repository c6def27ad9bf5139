/*
 * Turns a link state into translated words. LinkStateText joins what happened, from LinkStateWhat,
 * to the device and port, from DeviceAndPortText; LinkStateWhat takes the reason from
 * ProblemWords. EveryLinkStateWhat runs LinkStateWhat over made-up states, so its list follows any
 * change of wording. Nothing is kept between calls.
 */
#include "words/link_text.h"

#include <cstring>

#include "translations/tr_text.h"

using tarvik::LinkProblem;
using tarvik::LinkState;
using tarvik::i18n::FillArgs;
using tarvik::i18n::TrText;

std::string ProblemWords(LinkProblem problem, int error, const tarvik::LockHolder& holder)
{
    switch (problem) {
    case LinkProblem::None:
        return {};
    case LinkProblem::NoDevice:
        return TrText("LinkText", "no such device");
    case LinkProblem::PermissionDenied:
        return TrText("LinkText", "permission denied");
    case LinkProblem::Busy:
        // A known holder may still lack a command name: process 4711 then reads "busy, held by
        // another program (process 4711)" before translation.
        if (holder.Known())
            return FillArgs(TrText("LinkText", "busy, held by %1 (process %2)"),
                            {holder.command.empty() ? TrText("LinkText", "another program") : holder.command,
                             std::to_string(holder.pid)});
        return TrText("LinkText", "busy, held by another program");
    case LinkProblem::NotSerial:
        return TrText("LinkText", "not a serial device");
    case LinkProblem::BadSettings:
        return TrText("LinkText", "the stored port settings cannot be used");
    case LinkProblem::HungUp:
        return TrText("LinkText", "hung up");
    case LinkProblem::NotAcceptingData:
        return TrText("LinkText", "not accepting data");
    case LinkProblem::Other:
        break;
    }
    // Only Other gets here among the listed problems, so error matters for it alone; the text is
    // copied into the returned string at once.
    return std::strerror(error);  // the system's text for the errno
}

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
                   : FillArgs(TrText("LinkText", "Port closed, %1"), {ProblemWords(state.problem, state.error, state.holder)});
        break;
    case LinkState::Kind::Ready:
        what = TrText("LinkText", "Ready");
        break;
    case LinkState::Kind::Sent:
        what = TrText("LinkText", "Sent, waiting for the KAM");
        break;
    case LinkState::Kind::Unconfirmed:
        what = TrText("LinkText", "Sent, no answer");
        break;
    case LinkState::Kind::Acknowledged:
        what = TrText("LinkText", "Acknowledged");
        break;
    case LinkState::Kind::Refused:
        what = TrText("LinkText", "Refused by the KAM (EH?)");
        break;
    case LinkState::Kind::NotSent:
        what = FillArgs(TrText("LinkText", "Not sent, %1"), {ProblemWords(state.problem, state.error, state.holder)});
        break;
    }
    return what;
}

std::vector<std::string> EveryLinkStateWhat(const LinkState& state)
{
    using K = LinkState::Kind;
    using P = LinkProblem;
    // The state itself goes first, then 6 kinds without a problem and 7 problems under 2 kinds
    // each: 21 entries, in which the wording of state can appear twice.
    std::vector<std::string> texts{LinkStateWhat(state)};
    LinkState other;
    // NotSent is left to the second loop because its sentence needs a reason; here the problem
    // stays None, so Closed gives the plain "Port closed".
    for (K kind : {K::Closed, K::Ready, K::Sent, K::Unconfirmed, K::Acknowledged, K::Refused}) {
        other.kind = kind;
        texts.push_back(LinkStateWhat(other));
    }
    // A system message (LinkProblem::Other) only ever comes as the state itself.
    for (P problem : {P::NoDevice, P::PermissionDenied, P::Busy, P::NotSerial, P::BadSettings, P::HungUp,
                      P::NotAcceptingData})
        for (K kind : {K::Closed, K::NotSent}) {
            other.kind = kind;
            // The holder is never filled in, so Busy gives its general wording here; a named
            // holder's text comes only from state itself.
            other.problem = problem;
            texts.push_back(LinkStateWhat(other));
        }
    return texts;
}

std::string DeviceAndPortText(const std::string& device, int port)
{
    // Port counts from 0: 3 gives "COM4", while -1 and 4 both give "no port".
    const std::string com = port >= 0 && port < 4
                                ? "COM" + std::to_string(port + 1)
                                : TrText("LinkText", "no port");
    // Device "COM2" with port 1 reads just "COM2", not "COM2 (COM2)"; with port 0 the names differ
    // and both show, "COM2 (COM1)".
    if (device.empty() || device == com)
        return com;
    return device + " (" + com + ")";
}
