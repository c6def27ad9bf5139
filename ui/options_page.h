#pragma once
// COptionsPage: the "Options" page: topmost window, remembered position and the restore
// pair. The main window also builds one unshown, only to read the four options.

#include "core/options.h"
#include "ui/framework/framework.h"

class COptionsPage : public CPropertyPage, public tarvik::OptionsSettings {
public:
    // Loads the four options.
    explicit COptionsPage(tarvik::Profile& profile);

    CSpinButtonCtrl m_spinMark;
    CSpinButtonCtrl m_spinSpace;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reloads the options (the stored ones are what the page shows), shows them and sets
    // the up-down ranges.
    BOOL OnInitDialog() override;
};
