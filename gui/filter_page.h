#pragma once
// CFilterPage: the "Bandwidth" page, three rows of caption, low edge and high edge. It edits
// a copy of the presets, read from the profile when the page is first shown.

#include <cstdint>
#include <string>

#include "core/profile.h"
#include "core/settings.h"
#include "gui/framework/framework.h"

class CFilterPage : public CPropertyPage {
public:
    // Reads nothing; the presets come with LoadSettings (or when the page is first shown).
    explicit CFilterPage(const tarvik::Profile& profile);

    // All nine values from the profile, each key falling back to its own default.
    void LoadSettings();
    // The members as preset values; the edges keep their 32 bits.
    tarvik::Presets GetPresets() const;

    CSpinButtonCtrl m_spinLow[tarvik::kPresetCount];
    CSpinButtonCtrl m_spinHigh[tarvik::kPresetCount];
    // The edges are unsigned here, as the page shows and takes them.
    uint32_t m_nHighFreq[tarvik::kPresetCount] = {};
    uint32_t m_nLowFreq[tarvik::kPresetCount] = {};
    std::string m_strCaption[tarvik::kPresetCount];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reloads the presets, shows them and sets the up-down ranges.
    BOOL OnInitDialog() override;

private:
    const tarvik::Profile& m_profile;
};
