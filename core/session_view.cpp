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
            .link = before.link != after.link};
}

}  // namespace tarvik
