#pragma once
// COptionsPage: the "Options" page: topmost window, remembered position and the restore
// pair, over a copy of the options read from the profile.

#include "core/profile.h"
#include "core/settings.h"
#include "gui/framework/framework.h"

class COptionsPage : public CPropertyPage {
public:
    // Loads the options.
    explicit COptionsPage(const tarvik::Profile& profile);

    // Every key of the options group, as the key table lists it.
    void LoadSettings();
    // The options as the page holds them.
    tarvik::Options GetOptions() const { return m_options; }

    CSpinButtonCtrl m_spinMark;
    CSpinButtonCtrl m_spinSpace;
    // The page's copy of the options; the members below name its fields.
    tarvik::Options m_options;
    int& m_bSavepos = m_options.savepos;
    int& m_bTopmost = m_options.topmost;
    int& m_nRestoreSpace = m_options.restoreSpace;
    int& m_nRestoreMark = m_options.restoreMark;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reloads the options (the stored ones are what the page shows), shows them and sets
    // the up-down ranges.
    BOOL OnInitDialog() override;

private:
    const tarvik::Profile& m_profile;
};
