#pragma once
// CFilterPage: the "Bandwidth" page, three rows of caption, low edge and high edge. It is
// also the carrier of the presets: the main window builds one unshown to read them.

#include "core/presets.h"
#include "ui/framework/framework.h"

class CFilterPage : public CPropertyPage, public tarvik::FilterPresets {
public:
    // Reads nothing; the presets come with LoadSettings (or when the page is first shown).
    explicit CFilterPage(tarvik::Profile& profile);

    CSpinButtonCtrl m_spinLow[tarvik::settings::kPresetCount];
    CSpinButtonCtrl m_spinHigh[tarvik::settings::kPresetCount];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reloads the presets, shows them and sets the up-down ranges.
    BOOL OnInitDialog() override;
};
