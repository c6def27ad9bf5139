#pragma once
// COptionsPage: the "Options" page: topmost window, remembered position and the restore
// pair, over a copy of the options read from the profile.

#include "core/profile.h"
#include "core/settings.h"
#include "ui/framework/framework.h"

class COptionsPage : public CPropertyPage {
public:
    // Loads the four options.
    explicit COptionsPage(const tarvik::Profile& profile);

    // "RestoreSpace", "RestoreMark", "Topmost", "Savepos" from section "Options".
    void LoadSettings();
    // The members as a value.
    tarvik::Options GetOptions() const;

    CSpinButtonCtrl m_spinMark;
    CSpinButtonCtrl m_spinSpace;
    int m_bSavepos = 0;
    int m_bTopmost = 0;
    int m_nRestoreSpace = 0;
    int m_nRestoreMark = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reloads the options (the stored ones are what the page shows), shows them and sets
    // the up-down ranges.
    BOOL OnInitDialog() override;

private:
    const tarvik::Profile& m_profile;
};
