#pragma once
// CDC: a painter on one window, with the drawing operations the program's paint handlers
// use. CPaintDC (paint_dc.h) is the one a paint handler begins on its window.

#include "gui/framework/framework_types.h"

class CDC {
public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Draws the icon's big image (SM_CXICON x SM_CYICON) with its top-left at x, y.
    BOOL DrawIcon(int x, int y, HICON hIcon);
    // Fills rect with the painted window's background colour.
    void EraseBackground(const CRect& rect);

protected:
    // Paints on target (nullptr: a context that draws nothing); only inside target's
    // paint message.
    explicit CDC(HWND target);
    ~CDC();

private:
    struct Painter;  // the backend's
    HWND m_hTarget;
    Painter* m_pPainter;  // owned; a plain pointer keeps CPaintDC standard-layout
};
