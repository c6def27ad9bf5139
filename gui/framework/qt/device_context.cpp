/*
 * Draws on a widget through a QPainter that is begun in the constructor and ended when the
 * destructor deletes it. If the target gives no widget the painter stays inactive, and the drawing
 * methods then do nothing.
 */
#include "gui/framework/device_context.h"

#include <QPainter>
#include <QWidget>

#include "gui/framework/qt/handles.h"

using tarvik::fw::qt::WidgetOf;

struct CDC::Painter {
    QPainter painter;
};

CDC::CDC(HWND target) : m_hTarget(target), m_pPainter(new Painter)
{
    if (QWidget* w = WidgetOf(target))
        m_pPainter->painter.begin(w);
}

CDC::~CDC()
{
    delete m_pPainter;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    const QIcon& icon = tarvik::fw::qt::IconOf(hIcon);
    if (!m_pPainter->painter.isActive() || icon.isNull())
        return FALSE;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    m_pPainter->painter.drawPixmap(x, y, icon.pixmap(cx, cy));
    return TRUE;
}

void CDC::EraseBackground(const CRect& rect)
{
    if (!m_pPainter->painter.isActive())
        return;
    // An active painter means that the constructor found a widget behind m_hTarget.
    const QColor colour = WidgetOf(m_hTarget)->palette().color(QPalette::Window);
    m_pPainter->painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), colour);
}
