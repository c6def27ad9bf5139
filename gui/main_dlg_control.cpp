// What other programs reach of CMainDlg itself over the session bus; the presets, the
// selection, the link and the acts that send they reach through its KAM session.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "gui/framework/qt/raise_window.h"
#include "gui/main_dlg.h"

bool CMainDlg::SheetOpen() const
{
    return m_bSheetOpen;
}

bool CMainDlg::BoxOpen() const
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            return true;
    return false;
}

bool CMainDlg::Raise()
{
    if (QWidget* window = GetSafeHwnd())
        tarvik::control::RaiseWindow(*window);
    return true;
}

void CMainDlg::Quit()
{
    // After the reply to the call has gone out.
    QTimer::singleShot(0, GetSafeHwnd(), [this] { CloseFromOutside(); });
}
