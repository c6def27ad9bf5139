#pragma once
// CPaintDC: the painter of a window while an OnPaint handler runs.

#include <QPainter>

#include "ui/framework/wnd.h"

class CPaintDC {
public:
    // Begins painting pWnd; valid only inside its OnPaint handler.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() = default;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // Draws the icon's big image (SM_CXICON x SM_CYICON) with its top-left at x, y.
    BOOL DrawIcon(int x, int y, const HICON& hIcon);
    // Fills rect with the window's background colour.
    void EraseBackground(const CRect& rect);

    QPainter& Painter() { return m_painter; }

private:
    CWnd* m_pWnd;
    QPainter m_painter;
};
