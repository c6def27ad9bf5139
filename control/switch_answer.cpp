/*
 * Maps one switch's outcome to an exit status and text, or to nothing while it is unsettled.
 */
#include "control/switch_answer.h"

#include <algorithm>

#include "control/exit_status.h"
#include "words/link_text.h"

namespace tarvik::control {

std::optional<SwitchAnswer> AnswerOf(const SessionView& view, SwitchId id)
{
    const auto it = std::find_if(view.switches.begin(), view.switches.end(),
                                 [id](const SwitchOutcome& o) { return o.id == id; });
    // With no outcome left to read, the text describes the link as it stands now.
    if (it == view.switches.end())
        return SwitchAnswer{kExitUnconfirmed, LinkStateText(view.link)};
    if (!it->Settled())
        return std::nullopt;
    switch (it->state.kind) {
    case LinkState::Kind::Acknowledged:
        return SwitchAnswer{kExitOk, {}};
    case LinkState::Kind::Refused:
    case LinkState::Kind::NotSent:
        return SwitchAnswer{kExitRefused, LinkStateText(it->state)};
    // A settled state of another kind counts as unconfirmed, not as refused.
    default:
        return SwitchAnswer{kExitUnconfirmed, LinkStateText(it->state)};
    }
}

}  // namespace tarvik::control
