#include "gui/framework/property_page.h"

#include "gui/framework/resource_text.h"
#include "gui/framework/win_app.h"

namespace {

// Help shows by default whenever the application handles the Help command.
DWORD DefaultPageFlags()
{
    const CWinApp* app = AfxGetApp();
    return app && app->FindMessageEntry(WM_COMMAND, BN_CLICKED, ID_HELP) ? PSP_HASHELP : PSP_DEFAULT;
}

}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate)
{
    m_psp.dwFlags = DefaultPageFlags();
}

CPropertyPage::CPropertyPage(const tarvik::res::DialogTemplate& tmpl) : CDialog(tmpl)
{
    m_psp.dwFlags = DefaultPageFlags();
}

std::string CPropertyPage::GetTitle() const
{
    return GetTemplate() ? tarvik::fw::DialogText(GetTemplate()->caption) : std::string();
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}
