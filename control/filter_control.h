#pragma once
// What the running copy offers to other programs: its KAM session, and the window's own
// part (the settings sheet, raising it). The bus service and the start-up request reach
// the copy only through it.

#include <string>
#include <vector>

#include "core/kam_link.h"

namespace tarvik {

// number 1..3, caption as stored ("&Wide")
struct PresetInfo {
    int number;
    std::string caption;
    int lowFreq;
    int highFreq;
};

class FilterControl {
public:
    virtual ~FilterControl() = default;
    virtual std::vector<PresetInfo> Presets() const = 0;
    // -1 none, 0..2 a preset
    virtual int Selection() const = 0;
    // the restore pair was the last thing sent (Selection is then -1)
    virtual bool Restored() const = 0;
    // one line, e.g. "Acknowledged: /dev/ttyUSB0 (COM1)"
    virtual std::string LinkState() const = 0;
    // what that line says, as a value
    virtual tarvik::LinkState Link() const = 0;
    // the settings sheet is running
    virtual bool SheetOpen() const = 0;
    // a message box waits for the user (a port that cannot be opened, a failed save)
    virtual bool BoxOpen() const = 0;
    // 0..2, exactly as a click on that radio button
    virtual void SelectPreset(int index) = 0;
    // the restore pair now
    virtual void SendRestore() = 0;
    // show, raise and focus the window; false for a copy without one
    virtual bool Raise() = 0;
    // end the copy as closing its window does: the restore pair first
    virtual void Quit() = 0;
    // a copy without a window ends, without the restore pair, so that a window starting
    // takes the KAM over as it is; false for a copy with a window
    virtual bool YieldToWindow() = 0;
};

}  // namespace tarvik
