/*
 * Carries out CWnd's operations with Windows calls. A method takes the handle from GetSafeHwnd,
 * which is nullptr once the window is gone; most then do nothing or answer with a neutral value.
 * Two tables keyed by window handle add what CWnd itself does not store: accessible names and
 * descriptions, whose entry DestroyWindow drops, and the tool tip window of each top-level window.
 */
#include "gui/framework/wnd.h"

#include <map>

#include <initguid.h>
#include <oleacc.h>

#include "gui/framework/device_context.h"
#include "gui/framework/win32/controls.h"
#include "gui/framework/win32/dialog_content.h"
#include "platform/win32/wide_text.h"

using tarvik::fw::win32::SetTextOf;
using tarvik::fw::win32::TextOf;

namespace {

// What assistive technology is told of a window beyond its text. The system reads a
// control's name from its text and its label; a name or description of the program's own
// goes to the accessibility runtime (oleacc) as the window's annotation.
struct Accessible {
    std::string name;
    std::string description;
};
std::map<HWND, Accessible>& AccessibleOf()
{
    static std::map<HWND, Accessible> all;
    return all;
}

// Writes one property through the accessibility service, which is created on the first call and
// kept for the run. If COM cannot supply it, the nullptr is kept as well and later calls return at
// once; the text then stays only in AccessibleOf's table, where the getters still find it.
void Annotate(HWND hWnd, const MSAAPROPID& property, const std::string& value)
{
    static IAccPropServices* services = [] {
        IAccPropServices* s = nullptr;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&s))))
            s = nullptr;
        return s;
    }();
    if (!services)
        return;
    const std::wstring wide = tarvik::platform::win32::Wide(value);
    services->SetHwndPropStr(hWnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, wide.c_str());
    // The event tells listening clients to read the property again; without it they could go on
    // using the old text.
    NotifyWinEvent(property == PROPID_ACC_NAME ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_DESCRIPTIONCHANGE, hWnd,
                   OBJID_CLIENT, CHILDID_SELF);
}

// One tool tip window per top-level window, made when its first tip is set.
HWND TipsOf(HWND top)
{
    static std::map<HWND, HWND> tips;
    HWND& tip = tips[top];
    // A new entry starts as nullptr. An old one may name a tip window that went away with its
    // owner, since the system destroys owned windows together with their owner; either way a fresh
    // one is made.
    if (!tip || !IsWindow(tip)) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                              0, top, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Setting a maximum width also lets the tip break its text into several lines; without it
        // the text stays on one line.
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 600);
    }
    return tip;
}

}  // namespace

std::string CWnd::GetWindowText() const
{
    return TextOf(GetSafeHwnd());
}

void CWnd::SetWindowText(const std::string& text)
{
    SetTextOf(GetSafeHwnd(), text);
}

// The system's dialogs keep the template's widths: a caption wider than its button is cut
// there, as the template has it.
void CWnd::FitWindowText(const std::string& text)
{
    SetWindowText(text);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    if (nCmd != GW_HWNDNEXT && nCmd != GW_HWNDPREV)
        return nullptr;
    return tarvik::fw::DialogContent::ItemBeside(GetSafeHwnd(), nCmd == GW_HWNDNEXT ? 1 : -1);
}

UINT CWnd::IsDlgButtonChecked(int nID) const
{
    const CWnd* item = GetDlgItem(nID);
    HWND h = item ? item->GetSafeHwnd() : nullptr;
    // Only a button answers BM_GETCHECK with a check state, so the class is checked before the
    // message is sent.
    if (!tarvik::fw::win32::IsClass(h, L"Button"))
        return BST_UNCHECKED;
    return static_cast<UINT>(SendMessageW(h, BM_GETCHECK, 0, 0));
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND h = GetSafeHwnd();
    if (!h)
        return FALSE;
    // The two marker objects are recognised by address. For nullptr or another CWnd, SWP_NOZORDER
    // is added, so the window keeps its place in the z-order.
    HWND after = nullptr;
    if (pWndInsertAfter == &wndTopMost)
        after = HWND_TOPMOST;
    else if (pWndInsertAfter == &wndNoTopMost)
        after = HWND_NOTOPMOST;
    else
        nFlags |= SWP_NOZORDER;
    if (!(nFlags & SWP_NOSIZE)) {
        // The size given is the client area's; the system places the outer one.
        RECT r{0, 0, cx, cy};
        // Grows the client rectangle by the frame that the window's styles call for. If a 200 x
        // 100 client area becomes {-8, -31, 208, 108}, the outer size passed on is 216 x 139.
        // FALSE means that no menu bar is counted.
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE)));
        cx = r.right - r.left;
        cy = r.bottom - r.top;
    }
    return ::SetWindowPos(h, after, x, y, cx, cy, nFlags | SWP_NOACTIVATE);
}

void CWnd::GetWindowRect(CRect* lpRect) const
{
    if (!lpRect)
        return;
    // With no window the rectangle stays zeroed, so the caller gets 0, 0, 0, 0 and not leftover
    // values.
    RECT r{};
    if (HWND h = GetSafeHwnd())
        ::GetWindowRect(h, &r);
    *lpRect = CRect{r.left, r.top, r.right, r.bottom};
}

void CWnd::GetClientRect(CRect* lpRect) const
{
    if (!lpRect)
        return;
    RECT r{};
    if (HWND h = GetSafeHwnd())
        ::GetClientRect(h, &r);
    *lpRect = CRect{r.left, r.top, r.right, r.bottom};
}

BOOL CWnd::IsIconic() const
{
    HWND h = GetSafeHwnd();
    return h && ::IsIconic(h);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // The slot keeps the handle as the caller gave it, not the image picked for the size, so the
    // value returned can be passed to SetIcon again. Without a window the icon is only remembered
    // and no message is sent.
    HICON& slot = bBigIcon ? m_iconBig : m_iconSmall;
    HICON previous = slot;
    slot = hIcon;
    if (HWND h = GetSafeHwnd())
        SendMessageW(h, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(tarvik::fw::win32::IconOfSize(hIcon, bBigIcon != FALSE)));
    return previous;
}

void CWnd::SetFocus()
{
    tarvik::fw::win32::FocusControl(GetSafeHwnd());
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    HWND h = GetSafeHwnd();
    // The system call reports the state before the change: TRUE means the window was disabled. A
    // missing window gives FALSE too.
    return h && ::EnableWindow(h, bEnable) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    HWND h = GetSafeHwnd();
    return h && ::IsWindowEnabled(h);
}

BOOL CWnd::SetForegroundWindow()
{
    HWND h = GetSafeHwnd();
    if (!h)
        return FALSE;
    // SW_RESTORE is kept for a minimised window, because it would also take a maximised one back
    // to its normal size.
    ShowWindow(h, ::IsIconic(h) ? SW_RESTORE : SW_SHOW);
    BringWindowToTop(h);
    ::SetForegroundWindow(h);
    // TRUE says that there was a window; the system itself decides whether it may take the
    // foreground.
    return TRUE;
}

void CWnd::SetAccessibleName(const std::string& name)
{
    HWND h = GetSafeHwnd();
    // Looking up a new handle creates an entry with empty texts, so giving an empty name to a
    // window that never had one ends here, without an event.
    if (!h || AccessibleOf()[h].name == name)
        return;
    AccessibleOf()[h].name = name;
    Annotate(h, PROPID_ACC_NAME, name);
}

std::string CWnd::GetAccessibleName() const
{
    HWND h = GetSafeHwnd();
    const auto it = AccessibleOf().find(h);
    // An empty name counts as none, and the window's own text answers instead.
    return it != AccessibleOf().end() && !it->second.name.empty() ? it->second.name : TextOf(h);
}

void CWnd::SetAccessibleDescription(const std::string& description)
{
    HWND h = GetSafeHwnd();
    if (!h || AccessibleOf()[h].description == description)
        return;
    AccessibleOf()[h].description = description;
    Annotate(h, PROPID_ACC_DESCRIPTION, description);
}

std::string CWnd::GetAccessibleDescription() const
{
    const auto it = AccessibleOf().find(GetSafeHwnd());
    return it != AccessibleOf().end() ? it->second.description : std::string();
}

void CWnd::SetToolTipText(const std::string& text)
{
    HWND h = GetSafeHwnd();
    if (!h)
        return;
    HWND tips = TipsOf(GetAncestor(h, GA_ROOT));
    std::wstring wide = tarvik::platform::win32::Wide(text);
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    // TTF_IDISHWND makes uId the handle of the control itself, and TTF_SUBCLASS lets the tip
    // window watch that control's mouse messages, so none need to be relayed to it.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetAncestor(h, GA_ROOT);
    info.uId = reinterpret_cast<UINT_PTR>(h);
    info.lpszText = wide.data();
    // This copy only asks whether the control is registered already; its null text pointer keeps
    // the query from writing into the new text. A known control gets its text replaced, an unknown
    // one is added.
    TTTOOLINFOW known = info;
    known.lpszText = nullptr;
    SendMessageW(tips, SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) ? TTM_UPDATETIPTEXTW
                                                                                                 : TTM_ADDTOOLW,
                 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The program hands its painter, not a device context, for the icon's background.
    if (message == WM_ICONERASEBKGND && wParam) {
        CRect client;
        GetClientRect(&client);
        // Here wParam carries a CDC pointer and is cast back without a check, so a caller must not
        // pass a raw HDC. The 1 returned means that the background has been erased.
        reinterpret_cast<CDC*>(wParam)->EraseBackground(client);
        return 1;
    }
    HWND h = GetSafeHwnd();
    return h ? SendMessageW(h, message, wParam, lParam) : 0;
}

BOOL CWnd::DestroyWindow()
{
    HWND h = GetSafeHwnd();
    if (!h)
        return FALSE;
    // Erased before the window goes: the system may give the same handle value to a later window,
    // which would otherwise inherit these texts.
    AccessibleOf().erase(h);
    return ::DestroyWindow(h);
}
