#pragma once
// CComboBox: a drop-down list, bound to a dialog's combo box by DDX_Control or handed out by
// GetDlgItem. A template's combo box with CBS_DROPDOWN has an edit field: what is typed is
// taken as typed (no completion from the items, no new items). The opened list is at least
// as wide as its longest item added here, so every item can be read whole. A change of the
// selection sends CBN_SELCHANGE to the dialog's message map, also when the program made it.

#include <string>

#include "gui/framework/wnd.h"

class CComboBox : public CWnd {
public:
    CComboBox() = default;

    int GetCount() const;
    // Appends an item; its index, or CB_ERR without a window.
    int AddString(const std::string& text);
    // Empties the list and the edit field.
    void ResetContent();
    // The selected item's index, CB_ERR for none.
    int GetCurSel() const;
    // Selects item nSelect; CB_ERR (or any index the list does not hold) selects none.
    // Returns the index selected, CB_ERR for none.
    int SetCurSel(int nSelect);
    // The index of the item whose text is exactly text, searched after nStartAfter (-1:
    // from the top), or CB_ERR.
    int FindStringExact(int nStartAfter, const std::string& text) const;
    // The edit field's selection: characters nStartChar up to nEndChar; -1 as the end
    // selects to the end of the text, and equal ends only place the caret there.
    BOOL SetEditSel(int nStartChar, int nEndChar);
    // The selection's start in the low word, the first character after it in the high word
    // (both the caret's position when nothing is selected).
    DWORD GetEditSel() const;
    // The edit field's text as it stands is GetWindowText; SetWindowText sets it without
    // selecting an item.
};
