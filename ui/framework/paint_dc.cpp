/*
 * Passes pWnd's widget to CDC, or nullptr without a window.
 */
#include "ui/framework/paint_dc.h"

#include "ui/framework/wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
}
