#pragma once
// Switching the KAM's filter: the frequency table (three presets and the restore
// entry), the preset captions, the current entry and its pass band text. Selecting an
// entry sends its two edges to the KAM and then has the window show the new state.

#include <cstdint>
#include <string>

#include "core/settings.h"

namespace tarvik {

class SerialPort;

// What switching needs of the window that shows it.
class FilterView {
public:
    virtual ~FilterView() = default;
    // Shows the members in the controls: the radio group from the current entry, the
    // pass band field from its text.
    virtual void ShowFilterState() = 0;
    // Puts the caption of preset index (0 to 2) on its radio button.
    virtual void SetPresetCaption(int index, const std::string& caption) = 0;
};

class FilterSwitch {
public:
    static constexpr int kRestoreEntry = 3;

    FilterSwitch(SerialPort& port, FilterView& view);

    // Makes an entry (0 to 3, unchecked) current: pass band text, current entry, then
    // "MARK" with its low edge and "SPACE" with its high edge (the second sent even if
    // the first failed; results not looked at), then the window refresh.
    void SelectFilter(int index);
    // Takes presets 0 to 2 into the table and onto the radio buttons. The restore entry,
    // the current entry, its text and the KAM are left as they are.
    void ApplyPresets(const Presets& presets);

    int32_t m_nFilter = -1;
    std::string m_strPassBand;
    int32_t m_nHighFreq[4] = {};
    int32_t m_nLowFreq[4] = {};
    std::string m_strCaption[kPresetCount];

private:
    SerialPort& m_port;
    FilterView& m_view;
};

}  // namespace tarvik
