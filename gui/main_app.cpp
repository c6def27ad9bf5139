#include "gui/main_app.h"

#include "core/settings_table.h"
#include "platform/comm_termios.h"
#include "gui/main_dlg.h"

BEGIN_MESSAGE_MAP(CMainApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CMainApp::InitInstance()
{
    LoadLanguage();
    Enable3dControlsStatic();
    tarvik::platform::TermiosComm termios(tarvik::DeviceResolverFor(GetProfile()));
    CMainDlg dlg(m_comm ? *m_comm : termios);
    m_pMainWnd = &dlg;
    // The main window's whole life happens inside this run; which command ended it makes
    // no difference.
    dlg.DoModal();
    // The window object goes with this call; nothing may reach it afterwards.
    m_pMainWnd = nullptr;
    return FALSE;
}
