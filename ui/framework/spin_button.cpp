/*
 * Hands an up-down range to the widget by message and reads it back directly.
 */
#include "ui/framework/spin_button.h"

#include "ui/framework/updown_widget.h"

namespace {

tarvik::fw::UpDownWidget* Widget(const CWnd* wnd)
{
    return qobject_cast<tarvik::fw::UpDownWidget*>(wnd->GetSafeHwnd());
}

}  // namespace

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELONG(nUpper, nLower));
}

void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const
{
    // Without an up-down widget behind the window, both arguments keep their values.
    if (auto* w = Widget(this)) {
        nLower = w->Lower();
        nUpper = w->Upper();
    }
}
