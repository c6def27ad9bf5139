#pragma once
// CPropertySheet: a modal tabbed dialog over CPropertyPage objects, with OK and Cancel,
// and by default Apply (disabled: no page reports a change) and Help buttons.
//
//   CPropertySheet sheet("Settings");
//   sheet.AddPage(&page1);  sheet.AddPage(&page2);
//   sheet.m_psh.dwFlags &= ~PSH_HASHELP;  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
//   if (sheet.DoModal() == IDOK) ...
//
// Leaving a page (another tab, Ctrl+Tab, Ctrl+Shift+Tab, OK) runs its OnKillActive; a
// failure keeps that page in front and the sheet open.

#include <string>
#include <vector>

#include "gui/framework/property_page.h"
#include "gui/framework/window_ref.h"

// The system's own flags on Windows (framework_types.h brings them), of the same values.
#if !defined(_WIN32)
inline constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
inline constexpr DWORD PSH_HASHELP = 0x0200;
#endif

struct CPropertySheetHeader {
    // PSH_PROPSHEETPAGE always; PSH_HASHELP too when the application handles ID_HELP.
    // The Help button shows when PSH_HASHELP is set (enabled for pages with PSP_HASHELP);
    // PSH_NOAPPLYNOW removes the Apply button.
    DWORD dwFlags = PSH_PROPSHEETPAGE;
    UINT nStartPage = 0;
};

class CPropertySheet : public CWnd {
public:
    // pParentWnd nullptr: the application's main window (if any) owns the sheet and is
    // blocked while it runs.
    explicit CPropertySheet(std::string caption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    CPropertySheetHeader m_psh;

    // Appends a tab; the page must outlive the sheet's run (not the sheet itself).
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    // The page in front while the sheet runs, -1 otherwise.
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    // Brings page nPage forward as a tab click would (the page left must validate).
    BOOL SetActivePage(int nPage);

    // Runs the sheet; IDOK after OK, IDCANCEL after Cancel, Esc or the close box, -1 when
    // a page's template is missing. The sheet is out of sight and the pages have let go
    // of their windows when it returns; the windows themselves are deleted with the sheet
    // (or at its next run), so what the caller does with the result does not wait for
    // their teardown.
    INT_PTR DoModal();
    // Runs the handler of a sheet button: IDOK, IDCANCEL or ID_HELP.
    void SendCommand(int nID);

private:
    class Window;
    BOOL CreatePageWindow(int nPage);
    BOOL ChangePage(int nFrom, int nTo);
    void OrderTabStops();
    void OnSheetOK();
    void OnSheetCancel();
    void ReleasePages();

    std::string m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    Window* m_pWindow = nullptr;  // while the sheet runs
    // The window of the last run, hidden; its owner's window may delete it first.
    tarvik::fw::WindowRef m_pEnded;
    int m_nActive = -1;
    int m_nResult = -1;
};
