#include "gui/framework/property_sheet.h"

#include <algorithm>

#include "gui/framework/win32/dialog_content.h"
#include "gui/framework/win_app.h"
#include "platform/win32/wide_text.h"

using tarvik::fw::DialogContent;

// The system's sheet, run modeless with a loop of its own: a modal one leaves Ctrl+Tab and
// Ctrl+PgDn to nobody under some systems, while PropSheet_IsDialogMessage handles both.
// The owner is disabled meanwhile, so the sheet is as modal to the operator as ever.
class CPropertySheet::Window {
public:
    HWND hSheet = nullptr;
};

namespace {

DWORD DefaultSheetFlags()
{
    const CWinApp* app = AfxGetApp();
    const bool help = app && app->FindMessageEntry(WM_COMMAND, BN_CLICKED, ID_HELP);
    return PSH_PROPSHEETPAGE | (help ? PSH_HASHELP : 0);
}

}  // namespace

CPropertySheet::CPropertySheet(std::string caption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(std::move(caption)), m_pParentWnd(pParentWnd)
{
    m_psh.dwFlags = DefaultSheetFlags();
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage && !m_pWindow)
        m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    return m_pWindow ? m_nActive : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!m_pWindow || !GetPage(nPage) || nPage == m_nActive)
        return FALSE;
    return PropSheet_SetCurSel(m_pWindow->hSheet, nullptr, nPage) ? TRUE : FALSE;
}

// The system creates a page's window when it first comes forward; what the framework does
// then and at each notice is the page's, through the hooks of its content.
BOOL CPropertySheet::CreatePageWindow(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    DialogContent::Hooks hooks;
    hooks.init = [page](HWND h) {
        page->Attach(h);
        return static_cast<CDialog*>(page)->OnInitDialog();
    };
    hooks.command = [page](int nID, UINT nCode) { page->SendNotify(nID, nCode); };
    hooks.notify = [this, page, nPage](const NMHDR& header, LRESULT& result) {
        switch (header.code) {
        case PSN_SETACTIVE:
            m_nActive = nPage;
            page->OnSetActive();
            result = 0;
            return true;
        case PSN_KILLACTIVE:
            result = page->OnKillActive() ? FALSE : TRUE;
            return true;
        case PSN_APPLY:
            page->OnOK();
            m_nResult = IDOK;
            result = PSNRET_NOERROR;
            return true;
        case PSN_RESET:
            page->OnCancel();
            return true;
        case PSN_HELP:
            SendCommand(static_cast<int>(ID_HELP));
            return true;
        default:
            return false;
        }
    };
    page->m_content = std::make_unique<DialogContent>(*page->GetTemplate(), std::move(hooks));
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pWindow || m_pages.empty())
        return -1;
    for (CPropertyPage* page : m_pages) {
        if (!page->GetTemplate() || page->IsCreated())
            return -1;
        page->m_bFirstSetActive = true;
    }
    std::vector<PROPSHEETPAGEW> records(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CreatePageWindow(static_cast<int>(i));
        PROPSHEETPAGEW& p = records[i];
        p.dwSize = sizeof p;
        p.dwFlags = PSP_DLGINDIRECT | (m_pages[i]->m_psp.dwFlags & PSP_HASHELP);
        p.hInstance = GetModuleHandleW(nullptr);
        p.pResource = m_pages[i]->m_content->Resource();
        p.pfnDlgProc = &DialogContent::PageProc;
        p.lParam = reinterpret_cast<LPARAM>(m_pages[i]->m_content.get());
    }
    CWnd* ownerWnd = m_pParentWnd ? m_pParentWnd : (AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    HWND owner = ownerWnd ? ownerWnd->GetSafeHwnd() : nullptr;
    const std::wstring caption = tarvik::platform::win32::Wide(m_strCaption);
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOCONTEXTHELP |
                     (m_psh.dwFlags & (PSH_NOAPPLYNOW | PSH_HASHELP));
    header.hwndParent = owner;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(records.size());
    header.nStartPage = std::min<UINT>(m_psh.nStartPage, header.nPages - 1);
    header.ppsp = records.data();

    Window window;
    m_pWindow = &window;
    m_nActive = -1;
    m_nResult = -1;
    window.hSheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    if (window.hSheet) {
        Attach(window.hSheet);
        const bool disabledOwner = owner && !::EnableWindow(owner, FALSE);
        MSG msg;
        while (PropSheet_GetCurrentPageHwnd(window.hSheet)) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                if (got == 0)
                    PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!PropSheet_IsDialogMessage(window.hSheet, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // The owner takes the activation back before the sheet goes, or the system would
        // hand it to another program's window.
        if (disabledOwner)
            ::EnableWindow(owner, TRUE);
        ShowWindow(window.hSheet, SW_HIDE);
    }
    ReleasePages();
    if (window.hSheet)
        ::DestroyWindow(window.hSheet);
    m_pWindow = nullptr;
    Attach(nullptr);
    m_nActive = -1;
    return window.hSheet ? (m_nResult == IDOK ? IDOK : IDCANCEL) : -1;
}

void CPropertySheet::SendCommand(int nID)
{
    if (!m_pWindow)
        return;
    if (nID == IDOK)
        PropSheet_PressButton(m_pWindow->hSheet, PSBTN_OK);
    else if (nID == IDCANCEL)
        PropSheet_PressButton(m_pWindow->hSheet, PSBTN_CANCEL);
    else if (nID == static_cast<int>(ID_HELP) && AfxGetApp())
        AfxGetApp()->OnCmdMsg(ID_HELP, BN_CLICKED);
}

void CPropertySheet::ReleasePages()
{
    for (CPropertyPage* page : m_pages)
        page->ReleaseWindow();
}
