#pragma once
// CPropertyPage: one tab of a CPropertySheet, built on a child dialog template; the tab
// shows the template's caption. The sheet creates the page's window (and runs
// OnInitDialog) when the page is first shown.

#include "gui/framework/dialog.h"

// Flags of a page record.
#if !defined(_WIN32)
inline constexpr DWORD PSP_DEFAULT = 0x0000;
inline constexpr DWORD PSP_HASHELP = 0x0020;
#endif

// What the sheet knows of a page.
struct CPropertyPageRecord {
    // PSP_HASHELP is set at construction when the application handles ID_HELP (its
    // message map has that command); clear it to have no Help button on this page.
    DWORD dwFlags = PSP_DEFAULT;
};

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT nIDTemplate);
    explicit CPropertyPage(const tarvik::res::DialogTemplate& tmpl);

    CPropertyPageRecord m_psp;

    // The tab text: the template's caption.
    std::string GetTitle() const;

    // Called when the page comes forward: a page shown before gets UpdateData(FALSE).
    virtual BOOL OnSetActive();
    // Called when the page is left (other tab, OK): UpdateData(TRUE); FALSE keeps the
    // page in front and the sheet open.
    virtual BOOL OnKillActive();
    // The sheet ended with OK (after OnKillActive of the page in front); nothing by default.
    void OnOK() override;
    // The sheet ended with Cancel; nothing by default.
    void OnCancel() override;

    // TRUE once the page's window exists.
    BOOL IsCreated() const { return GetSafeHwnd() != nullptr; }

private:
    friend class CPropertySheet;
    bool m_bFirstSetActive = true;
};
