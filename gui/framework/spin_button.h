#pragma once
// CSpinButtonCtrl: an up-down control, bound to a dialog's up-down control by DDX_Control.
//
// Its buddy is the control just before it in the template; it sits at the buddy's right
// edge inside the buddy's former width. An arrow (click, held for auto-repeat, or the Up
// and Down keys in the buddy) takes the number now in the buddy, clamps it into the range
// (a text that is no number counts as the control's last position), moves it one step
// toward that arrow's end, never past it, and writes it back as plain decimal text.

#include "gui/framework/wnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    CSpinButtonCtrl() = default;

    // nUpper is the end the up arrow moves toward; it may be below nLower (then the up
    // arrow steps down). Both are 16-bit signed values. The buddy's text is left alone.
    void SetRange(int nLower, int nUpper);
};
