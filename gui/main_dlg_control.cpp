// What other programs reach of CMainDlg itself over the session bus; the presets, the
// selection, the link and the acts that send they reach through its KAM session.

#include "gui/main_dlg.h"

bool CMainDlg::SheetOpen() const
{
    return m_bSheetOpen;
}

bool CMainDlg::BoxOpen() const
{
    return AfxIsMessageBoxUp() != FALSE;
}

bool CMainDlg::Raise()
{
    SetForegroundWindow();
    return true;
}

void CMainDlg::Quit()
{
    // After the reply to the call has gone out.
    AfxPostCall(this, [this] { CloseFromOutside(); });
}
