// What other programs reach of CMainDlg itself over the session bus; the presets, the
// selection, the link and the acts that send they reach through its KAM session.

#include "ui/control/raise_window.h"
#include "ui/main_dlg.h"

bool CMainDlg::SheetOpen() const
{
    return m_bSheetOpen;
}

void CMainDlg::Raise()
{
    if (QWidget* window = GetSafeHwnd())
        tarvik::control::RaiseWindow(*window);
}
