#include "gui/framework/spin_button.h"


void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELONG(nUpper, nLower));
}
