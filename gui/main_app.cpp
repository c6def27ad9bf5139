#include "gui/main_app.h"

#include "core/settings_table.h"
#include "platform/system_comm.h"
#include "gui/main_dlg.h"

BEGIN_MESSAGE_MAP(CMainApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CMainApp::InitInstance()
{
    LoadLanguage();
    Enable3dControlsStatic();
    const std::unique_ptr<tarvik::platform::CommApi> system =
        m_comm ? nullptr : tarvik::platform::NewSystemComm(tarvik::DeviceResolverFor(GetProfile()));
    CMainDlg dlg(m_comm ? *m_comm : *system);
    m_pMainWnd = &dlg;
    // The main window's whole life happens inside this run; which command ended it makes
    // no difference.
    dlg.DoModal();
    // The window object goes with this call; nothing may reach it afterwards.
    m_pMainWnd = nullptr;
    return FALSE;
}
