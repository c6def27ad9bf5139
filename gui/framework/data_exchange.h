#pragma once
// Data exchange between a dialog's members and its controls. DoDataExchange calls the
// DDX_ routines (and DDV_ checks after a DDX_Text) in order; UpdateData runs it.
//
//   void CMyDlg::DoDataExchange(CDataExchange* pDX)
//   {
//       CDialog::DoDataExchange(pDX);
//       DDX_Control(pDX, 1027, m_spinMark);
//       DDX_Check(pDX, 1022, m_bTopmost);
//       DDX_Text(pDX, 1024, m_nRestoreMark);
//       DDV_MinMaxInt(pDX, m_nRestoreMark, 50, 4000);
//   }
//
// When reading (m_bSaveAndValidate), the first failure shows its message box, focuses the
// failing control and marks the exchange failed; every later DDX_/DDV_ call then does
// nothing, and UpdateData returns FALSE.

#include <string>

#include "gui/framework/framework_types.h"

class CWnd;

namespace tarvik::fw {
class DialogContent;
}

class CDataExchange {
public:
    // An exchange with the controls of pDlgWnd, which controls are (UpdateData makes it).
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate, tarvik::fw::DialogContent& controls);

    BOOL m_bSaveAndValidate;  // TRUE: controls -> members, with checks
    CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged

    // TRUE once a check has failed.
    bool Failed() const { return m_bFailed; }

    // The control nIDC of the dialog, remembered as the one a following DDV_ check
    // reports on. nullptr when the dialog has no such control (a warning names it; the
    // calling routine then does nothing).
    HWND PrepareCtrl(int nIDC);
    // The dialog's controls.
    tarvik::fw::DialogContent& Controls() const { return m_controls; }
    // Shows message nIDPrompt with text (the string table's text with its places filled),
    // focuses the last prepared control (its text selected) and marks the exchange failed.
    void Fail(UINT nIDPrompt, const std::string& text);

private:
    tarvik::fw::DialogContent& m_controls;
    bool m_bFailed = false;
    HWND m_hLastCtrl = nullptr;
};

// Text of a control as a signed integer ("%d"); reading fails with 61712.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// As an unsigned integer ("%u"); reading fails with 61719 (also on a leading '-').
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value);
// The whole text (UTF-8), no check.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// Check box: 0 cleared, 1 checked, 2 indeterminate. A member outside 0..2 is set to 0 and
// shown cleared.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Radio group starting at nIDC up to the next group start: index of the checked button,
// -1 none. Showing an index the group does not hold clears every button.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo box selection index, -1 none. Showing an index the list does not hold shows none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Binds rControl to control nIDC (only when it is not bound to it already).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// After a DDX_Text, when reading only: fails with 61714 ("between %1 and %2", the bounds
// in decimal) when value lies outside minVal..maxVal.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned int value, unsigned int minVal, unsigned int maxVal);
