#pragma once
// CPaintDC: the painter of a window while an OnPaint handler runs.

#include <type_traits>

#include "gui/framework/device_context.h"

class CWnd;

class CPaintDC : public CDC {
public:
    // Begins painting pWnd; valid only inside its OnPaint handler.
    explicit CPaintDC(CWnd* pWnd);
};

// WM_ICONERASEBKGND carries the context as a number, and the window reads a CDC* back
// from it; a CPaintDC and its CDC part share one address only while this holds.
static_assert(std::is_standard_layout_v<CPaintDC>);
