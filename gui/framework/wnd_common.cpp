// What every window does the same way whatever backend shows it: the control calls made
// through GetDlgItem, and the running of message-map handlers.

#include "gui/framework/wnd.h"

const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd* CWnd::GetDlgItem(int) const
{
    return nullptr;
}

void CWnd::SetDlgItemText(int nID, const std::string& text)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(text);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(nID);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::Default()
{
    if (m_default)
        m_default();
}

void CWnd::RunHandler(tarvik::fw::VoidHandler handler, std::function<void()> defaultProcessing)
{
    m_default = std::move(defaultProcessing);
    (this->*handler)();
    m_default = nullptr;
}
