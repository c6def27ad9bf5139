#include "ui/main_app.h"

#include "ui/main_dlg.h"

BEGIN_MESSAGE_MAP(CMainApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CMainApp::InitInstance()
{
    Enable3dControlsStatic();
    CMainDlg dlg;
    m_pMainWnd = &dlg;
    // The main window's whole life happens inside this run; which command ended it makes
    // no difference.
    dlg.DoModal();
    // The window object goes with this call; nothing may reach it afterwards.
    m_pMainWnd = nullptr;
    return FALSE;
}
