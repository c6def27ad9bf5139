#include "gui/framework/device_context.h"

#include <QWidget>

CDC::CDC(QWidget* target) : m_pTarget(target)
{
    if (target)
        m_painter.begin(target);
}

BOOL CDC::DrawIcon(int x, int y, const HICON& hIcon)
{
    if (!m_painter.isActive() || hIcon.isNull())
        return FALSE;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    m_painter.drawPixmap(x, y, hIcon.pixmap(cx, cy));
    return TRUE;
}

void CDC::EraseBackground(const CRect& rect)
{
    if (!m_painter.isActive())
        return;
    const QColor colour = m_pTarget->palette().color(QPalette::Window);
    m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), colour);
}
