// What a dialog does with its commands and its data, whatever shows its window.

#include "gui/framework/dialog.h"

#include "gui/framework/data_exchange.h"

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (!GetSafeHwnd() || !m_content)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate, *m_content);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::SendNotify(int nID, UINT nCode)
{
    if (nCode == BN_CLICKED)
        SendCommand(nID);
    else
        OnCmdMsg(static_cast<UINT>(nID), nCode);
}

void CDialog::SendCommand(int nID)
{
    if (OnCmdMsg(static_cast<UINT>(nID), BN_CLICKED))
        return;
    if (nID == IDOK)
        OnOK();
    else if (nID == IDCANCEL)
        OnCancel();
}

bool CDialog::DispatchPaint(std::function<void()> paintDefault)
{
    const tarvik::fw::MessageMapEntry* e = FindMessageEntry(WM_PAINT, 0, 0);
    if (!e || !e->pfnVoid)
        return false;
    RunHandler(e->pfnVoid, std::move(paintDefault));
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}
