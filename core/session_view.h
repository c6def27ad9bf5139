#pragma once
// The KAM session as its clients see it: one value, handed to every observer with each
// change notice (with the facts that changed) and readable at any time. The window, the
// bus and the copy without a window show this and nothing else of the session.

#include <cstdint>
#include <string>
#include <vector>

#include "core/kam_link.h"
#include "core/switch_target.h"
#include "core/settings.h"

namespace tarvik {

// The options "RestoreMark" and "RestoreSpace": what the KAM gets when the session ends.
struct RestorePair {
    int32_t mark = 0;   // hertz, sent as "MARK"
    int32_t space = 0;  // hertz, sent as "SPACE"

    bool operator==(const RestorePair&) const = default;
};

struct SessionView {
    SwitchTarget shown{};    // what was selected last
    std::string passBand{};  // its edges, "%04d - %04d"; empty until the first selection
    Presets presets{};
    RestorePair restorePair{};
    LinkState link{};  // what became of the last selection, or why the port is closed
    std::vector<SwitchOutcome> switches{};  // the latest switches and their outcomes, oldest first

    // The preset shown checked, -1 while none is (also after the restore pair).
    int Selection() const { return shown.Preset(); }
    // Whether the restore pair was the last thing selected and went out, unrefused.
    bool Restored() const;

    bool operator==(const SessionView&) const = default;
};

// Which facts of the view a notice is about, at the grain its clients show them: a client
// shows what is named here and needs no earlier view to compare with. A fact the session
// comes to publish later is one more member of the view and one more flag here; observers
// that do not show it pass it by.
struct SessionChange {
    bool selection = false;    // SessionView::Selection()
    bool restored = false;     // SessionView::Restored()
    bool passBand = false;
    bool presets = false;      // a caption or an edge
    bool restorePair = false;
    bool linkKind = false;     // link.kind alone
    bool link = false;         // anything of link: its kind, problem, error, device or port
    bool switches = false;     // a switch began or settled

    // Every fact, for a client that shows the view for the first time.
    static constexpr SessionChange All() { return {true, true, true, true, true, true, true, true}; }
    bool Any() const { return *this != SessionChange{}; }
    bool operator==(const SessionChange&) const = default;
};

// The facts in which after differs from before.
SessionChange Differences(const SessionView& before, const SessionView& after);

}  // namespace tarvik
