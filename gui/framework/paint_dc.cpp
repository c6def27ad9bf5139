#include "gui/framework/paint_dc.h"

#include "gui/framework/wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
}
