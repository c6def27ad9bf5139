#pragma once
// CWnd: a C++ object bound to one window of the backend (a dialog, a control). Dialogs own
// their windows; control objects (CSpinButtonCtrl, CComboBox, ...) are bound to a dialog's
// control by DDX_Control, or handed out by GetDlgItem.

#include <functional>
#include <string>

#include "gui/framework/message_map.h"
#include "gui/framework/window_ref.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override = default;

    // Insert-after values of SetWindowPos: join or leave the topmost band.
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // The bound window, nullptr while no window exists (also once it was destroyed).
    HWND GetSafeHwnd() const { return m_hWnd.Get(); }
    // Binds this object to an existing window (the framework does it for dialogs and controls).
    void Attach(HWND hWnd) { m_hWnd.Set(hWnd); }

    // Control with id nID among this window's controls (template order, first match), or
    // nullptr. The object stays valid while the window exists. A plain window has no
    // controls; a window built from a template (CDialog) hands out its own.
    virtual CWnd* GetDlgItem(int nID) const;
    // The control's text (UTF-8): label, button or group-box caption, edit text.
    void SetDlgItemText(int nID, const std::string& text);
    // This window's own text: a window's caption, a control's text.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // Sets a radio button's or check box's text, which it shows whole: the button widens
    // (never below its template's width), the controls after it in its row move along, the
    // frame around them and the window widen with them, and narrow again for a shorter
    // text. A window that would be wider than the screen keeps the screen's width; the
    // widest texts of the row then end in an ellipsis, each whole in its tooltip and
    // accessible name. GetWindowText gives the whole text. Other windows just take it.
    void FitWindowText(const std::string& text);
    // The control after (GW_HWNDNEXT) or before (GW_HWNDPREV) this one in its dialog's
    // template; nullptr at the ends, for a window that is no dialog's control, or another nCmd.
    CWnd* GetWindow(UINT nCmd) const;
    // The check state of button nID (BST_CHECKED, ...); BST_UNCHECKED for any other control.
    UINT IsDlgButtonChecked(int nID) const;

    // Places the window. pWndInsertAfter: &wndTopMost / &wndNoTopMost, or nullptr (with
    // SWP_NOZORDER) to keep the z-order. x, y: the outer top-left corner in screen pixels
    // (ignored with SWP_NOMOVE); cx, cy: the client size (ignored with SWP_NOSIZE).
    // A visible window is shown again only when its topmost state really changes.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // The outer rectangle (frame included) in screen pixels.
    void GetWindowRect(CRect* lpRect) const;
    // The client area, origin 0, 0.
    void GetClientRect(CRect* lpRect) const;
    // TRUE while the window is minimised.
    BOOL IsIconic() const;
    // Sets the big or the small window icon; the window shows an icon holding both sizes.
    // Returns the icon previously set for that size.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    // Gives this window the keyboard focus.
    void SetFocus();
    // Enables or disables the window for input; TRUE when it was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Brings the window to the user: shown, no longer minimised, on top and active.
    BOOL SetForegroundWindow();

    // What assistive technology says of this window: its name (by default its text) and
    // its description. Setting what is set already tells it nothing.
    void SetAccessibleName(const std::string& name);
    std::string GetAccessibleName() const;
    void SetAccessibleDescription(const std::string& description);
    std::string GetAccessibleDescription() const;
    // The text shown when the pointer rests on the window (a shortened text in full).
    void SetToolTipText(const std::string& text);

    // Delivers a message to the window: UDM_SETRANGE to an up-down control,
    // WM_ICONERASEBKGND (wParam: the CDC*, e.g. a CPaintDC*, to erase with) to a window
    // being painted. 0 for anything not handled.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Destroys the window (not the object). TRUE when there was one.
    virtual BOOL DestroyWindow();

protected:
    // The default processing of the message now being dispatched (inside an OnPaint: the
    // window's own painting).
    void Default();
    // Runs a message-map handler, with Default() doing defaultProcessing meanwhile.
    void RunHandler(tarvik::fw::VoidHandler handler, std::function<void()> defaultProcessing);

private:
    tarvik::fw::WindowRef m_hWnd;
    // Set while a message handler runs: what Default() does for that message.
    std::function<void()> m_default;
    HICON m_iconBig = nullptr;
    HICON m_iconSmall = nullptr;
};
