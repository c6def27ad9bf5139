#pragma once
// CDialog: a window built from a dialog template (res/), run modally with DoModal.
//
//   class CMyDlg : public CDialog {
//   public:
//       explicit CMyDlg(CWnd* pParent = nullptr) : CDialog(IDD_MY_DLG, pParent) {}
//   protected:
//       BOOL OnInitDialog() override;           // call CDialog::OnInitDialog() first
//       void DoDataExchange(CDataExchange* pDX) override;  // DDX_/DDV_ calls
//       void OnPick();
//       DECLARE_MESSAGE_MAP()
//   };
//
// Keyboard, as a dialog manager handles it: Esc, the close box and Alt+F4 give the Cancel
// command (IDCANCEL); Enter clicks the focused push button, else gives the OK command
// (IDOK); "&" marks access keys of buttons and labels (a label's key focuses the control
// after it). Commands go to the message map; IDOK and IDCANCEL not mapped there run
// OnOK and OnCancel.

#include <functional>
#include <memory>
#include <string>

#include "res/dialog_template.h"
#include "gui/framework/wnd.h"

class CDataExchange;

namespace tarvik::fw {
class DialogContent;
}

class CDialog : public CWnd {
public:
    // Binds to the program's template nIDTemplate (see res/resource_ids.h).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Binds to a template given as data (a test's own template); it must outlive the dialog.
    explicit CDialog(const tarvik::res::DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the window from the template, runs OnInitDialog, centres the window when
    // nothing placed it, shows it and runs until EndDialog. Then hides the window, calls
    // DestroyWindow and returns the EndDialog result (IDOK, IDCANCEL, ...); -1 when the
    // template is missing.
    virtual INT_PTR DoModal();
    // Ends the modal run with nResult (after the current handler returns).
    void EndDialog(int nResult);

    // FALSE: shows the members in the controls. TRUE: reads and checks the controls into
    // the members; on the first failure shows the message, focuses that control (an
    // edit's text selected) and returns FALSE.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The template this dialog is bound to (nullptr if its id is unknown).
    const tarvik::res::DialogTemplate* GetTemplate() const { return m_pTemplate; }
    // This dialog's control nID (see CWnd).
    CWnd* GetDlgItem(int nID) const override;

    // Hides and deletes the window and its controls. Inside the modal run it only ends
    // the run (IDCANCEL); DoModal destroys the window when the run is over.
    BOOL DestroyWindow() override;

    // Runs the handler of command nID (a click on button nID, IDOK, IDCANCEL), as a
    // click or a key would.
    void SendCommand(int nID);
    // Runs the handler of notification nCode from control nID (CBN_SELCHANGE, ...).
    void SendNotify(int nID, UINT nCode);

protected:
    // Framework part: fills combo boxes from the template's list data, then
    // UpdateData(FALSE). Return TRUE to have the first tab-stop control focused.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE); EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();
    // The member <-> control exchange, through DDX_ and DDV_ calls. Empty by default.
    virtual void DoDataExchange(CDataExchange* pDX);

    // Builds the window and its controls (hidden) inside parent, or as a top-level window
    // when parent is nullptr; FALSE without a template. Runs OnInitDialog.
    BOOL CreateFromTemplate(HWND parent);

public:
    // The window's controls (framework use), nullptr while there is no window.
    tarvik::fw::DialogContent* GetContent() const { return m_content.get(); }
    // Lets go of the window without destroying it, for an owner whose own window holds
    // it and deletes it with itself.
    void ReleaseWindow();

private:
    friend class CPropertySheet;
    void CenterIfUnplaced();
    // Runs the ON_WM_PAINT handler, with paintDefault as its Default(); false without one.
    bool DispatchPaint(std::function<void()> paintDefault);

    const tarvik::res::DialogTemplate* m_pTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    std::unique_ptr<tarvik::fw::DialogContent> m_content;
    CPoint m_ptBeforeInit;
    int m_nModalResult = -1;
    bool m_bEnded = false;
    bool m_bInModal = false;
    bool m_bDestroyRequested = false;
};
