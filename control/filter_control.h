#pragma once
// What the running copy offers to other programs: its KAM session, and the window's own
// part (the settings sheet, raising it). The bus service and the start-up request reach
// the copy only through it.

#include <string>
#include <vector>

#include "core/session_view.h"

namespace tarvik {

// number 1..3, caption as stored ("&Wide")
struct PresetInfo {
    int number;
    std::string caption;
    int lowFreq;
    int highFreq;
};

// The presets numbered as other programs name them.
std::vector<PresetInfo> NumberedPresets(const Presets& presets);

class FilterControl {
public:
    virtual ~FilterControl() = default;
    // the session as it reads now: selection, pass band, presets, link
    virtual const SessionView& View() const = 0;
    // the link in one line, e.g. "Acknowledged: /dev/ttyUSB0 (COM1)"
    virtual std::string LinkState() const = 0;
    // the settings sheet is running
    virtual bool SheetOpen() const = 0;
    // a message box waits for the user (a port that cannot be opened, a failed save)
    virtual bool BoxOpen() const = 0;
    // a preset exactly as a click on its radio button, or the restore pair now; the
    // switch's id, whose outcome the view's switches tell (0: nothing was switched)
    virtual SwitchId Switch(SwitchTarget target) = 0;
    // show, raise and focus the window; false for a copy without one
    virtual bool Raise() = 0;
    // end the copy as closing its window does: the restore pair first
    virtual void Quit() = 0;
    // a copy without a window ends, without the restore pair, so that a window starting
    // takes the KAM over as it is; false for a copy with a window
    virtual bool YieldToWindow() = 0;
};

}  // namespace tarvik
