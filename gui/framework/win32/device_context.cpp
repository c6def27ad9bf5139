#include "gui/framework/device_context.h"

#include "gui/framework/win32/controls.h"

struct CDC::Painter {
    PAINTSTRUCT paint{};
    HDC dc = nullptr;
};

CDC::CDC(HWND target) : m_hTarget(target), m_pPainter(new Painter)
{
    if (target)
        m_pPainter->dc = BeginPaint(target, &m_pPainter->paint);
}

CDC::~CDC()
{
    if (m_pPainter->dc)
        EndPaint(m_hTarget, &m_pPainter->paint);
    delete m_pPainter;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (!m_pPainter->dc || !hIcon)
        return FALSE;
    return DrawIconEx(m_pPainter->dc, x, y, tarvik::fw::win32::IconOfSize(hIcon, true), GetSystemMetrics(SM_CXICON),
                      GetSystemMetrics(SM_CYICON), 0, nullptr, DI_NORMAL);
}

void CDC::EraseBackground(const CRect& rect)
{
    if (!m_pPainter->dc)
        return;
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    FillRect(m_pPainter->dc, &r, GetSysColorBrush(COLOR_3DFACE));
}
