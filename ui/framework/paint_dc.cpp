#include "ui/framework/paint_dc.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    if (pWnd && pWnd->GetSafeHwnd())
        m_painter.begin(pWnd->GetSafeHwnd());
}

BOOL CPaintDC::DrawIcon(int x, int y, const HICON& hIcon)
{
    if (!m_painter.isActive() || hIcon.isNull())
        return FALSE;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    m_painter.drawPixmap(x, y, hIcon.pixmap(cx, cy));
    return TRUE;
}

void CPaintDC::EraseBackground(const CRect& rect)
{
    if (!m_painter.isActive())
        return;
    const QColor colour = m_pWnd->GetSafeHwnd()->palette().color(QPalette::Window);
    m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), colour);
}
