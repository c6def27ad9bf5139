#pragma once
// Pages on the program's page templates, shaped like the program's own pages, for the
// property-sheet tests.

#include "ui/framework/framework.h"

namespace tarvik::test {

// Template 133: two check boxes and two range-checked numbers with up-down controls.
class COptionsTestPage : public CPropertyPage {
public:
    COptionsTestPage() : CPropertyPage(res::IDD_OPTIONS_PAGE) {}
    CSpinButtonCtrl m_spinMark;
    CSpinButtonCtrl m_spinSpace;
    int m_bSavepos = 0;
    int m_bTopmost = 0;
    int m_nRestoreSpace = 1800;
    int m_nRestoreMark = 1600;
    int m_nInits = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Template 129: three rows of caption and unsigned edges; only the low edge is bounded.
class CBandTestPage : public CPropertyPage {
public:
    CBandTestPage() : CPropertyPage(res::IDD_FILTER_PAGE) {}
    unsigned m_nHighFreq[3] = {3000, 2300, 2300};
    unsigned m_nLowFreq[3] = {100, 1100, 1500};
    std::string m_strCaption[3] = {"&Wide", "&Sync", "&Narrow"};
    int m_nInits = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Template 130: five lists.
class CListTestPage : public CPropertyPage {
public:
    CListTestPage() : CPropertyPage(res::IDD_COMSETUP_PAGE) {}
    int m_nBaudRate = 5;
    int m_nDataBits = 1;
    int m_nHandshake = 1;
    int m_nParity = 0;
    int m_nPort = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Template 131: nothing to exchange.
class CAboutTestPage : public CPropertyPage {
public:
    CAboutTestPage() : CPropertyPage(res::IDD_ABOUT_PAGE) {}
};

}  // namespace tarvik::test
