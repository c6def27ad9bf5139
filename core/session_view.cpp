#include "core/session_view.h"

namespace tarvik {

SessionChange Differences(const SessionView& before, const SessionView& after)
{
    return {.selection = before.Selection() != after.Selection(),
            .restored = before.Restored() != after.Restored(),
            .passBand = before.passBand != after.passBand,
            .presets = before.presets != after.presets,
            .restorePair = before.restorePair != after.restorePair,
            .linkKind = before.link.kind != after.link.kind,
            .link = before.link != after.link,
            .switches = before.switches != after.switches};
}

bool SessionView::Restored() const
{
    // The latest switch is the one that made shown what it is.
    return shown.IsRestore() && !switches.empty() && switches.back().target.IsRestore() &&
           switches.back().wentOut && switches.back().state.kind != LinkState::Kind::Refused;
}

}  // namespace tarvik
