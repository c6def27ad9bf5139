#pragma once
// Switching the KAM's filter: the frequency table (three presets and the restore
// entry), the preset captions, the current entry and its pass band text. Selecting an
// entry sends its two edges to the KAM; the session that owns the switch then tells
// whoever shows it. The state is the switch's own: others read it as the session's view.

#include <cstdint>
#include <string>

#include "core/line_writer.h"
#include "core/session_view.h"
#include "core/settings.h"

namespace tarvik {

class FilterSwitch {
public:
    static constexpr int kRestoreEntry = 3;

    explicit FilterSwitch(LineWriter& lines);

    // Makes an entry (0 to 3, unchecked) current: pass band text, current entry, then
    // "MARK" with its low edge and "SPACE" with its high edge (the second sent even if
    // the first failed; results not looked at).
    void SelectFilter(int index);
    // Takes presets 0 to 2 into the table and the captions. The restore entry, the
    // current entry, its text and the KAM are left as they are.
    void ApplyPresets(const Presets& presets);
    // Takes the restore pair into the restore entry; the rest as ApplyPresets leaves it.
    void ApplyRestorePair(const RestorePair& pair);

    // The current entry as what it is for.
    SwitchTarget Target() const;
    const std::string& PassBand() const { return m_strPassBand; }
    // Presets 0 to 2 as the table and the captions hold them.
    Presets GetPresets() const;
    RestorePair GetRestorePair() const;

private:
    int32_t m_nFilter = -1;
    std::string m_strPassBand;
    int32_t m_nHighFreq[4] = {};
    int32_t m_nLowFreq[4] = {};
    std::string m_strCaption[kPresetCount];
    LineWriter& m_lines;
};

}  // namespace tarvik
