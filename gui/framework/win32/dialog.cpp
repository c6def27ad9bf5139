#include "gui/framework/dialog.h"

#include <algorithm>

#include "gui/framework/win32/dialog_content.h"

using tarvik::fw::DialogContent;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pTemplate(tarvik::res::FindDialogTemplate(static_cast<int>(nIDTemplate))), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(const tarvik::res::DialogTemplate& tmpl, CWnd* pParentWnd)
    : m_pTemplate(&tmpl), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (HWND h = GetSafeHwnd())
        ::DestroyWindow(h);
    m_content.reset();
}

BOOL CDialog::CreateFromTemplate(HWND hParent)
{
    if (!m_pTemplate || GetSafeHwnd())
        return FALSE;
    DialogContent::Hooks hooks;
    hooks.init = [this](HWND h) {
        Attach(h);
        RECT r{};
        ::GetWindowRect(h, &r);
        m_ptBeforeInit = {r.left, r.top};
        return OnInitDialog();
    };
    hooks.command = [this](int nID, UINT nCode) { SendNotify(nID, nCode); };
    hooks.paint = [this](const std::function<void()>& paintDefault) { return DispatchPaint(paintDefault); };
    hooks.dragIcon = [this]() -> HICON {
        const tarvik::fw::MessageMapEntry* e = FindMessageEntry(WM_QUERYDRAGICON, 0, 0);
        return e && e->pfnIcon ? (this->*(e->pfnIcon))() : nullptr;
    };
    m_content = std::make_unique<DialogContent>(*m_pTemplate, std::move(hooks));
    HWND owner = hParent;
    if (!owner && m_pParentWnd)
        owner = m_pParentWnd->GetSafeHwnd();
    HWND h = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), m_content->Resource(), owner,
                                        &DialogContent::DialogProc, reinterpret_cast<LPARAM>(m_content.get()));
    if (!h) {
        m_content.reset();
        return FALSE;
    }
    return TRUE;
}

void CDialog::CenterIfUnplaced()
{
    HWND h = GetSafeHwnd();
    if (!h)
        return;
    RECT r{};
    ::GetWindowRect(h, &r);
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (r.left != m_ptBeforeInit.x || r.top != m_ptBeforeInit.y || (owner && ::IsWindowEnabled(owner)) ||
        m_pTemplate->x != 0 || m_pTemplate->y != 0 || (m_pTemplate->style & DS_CENTER))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    const RECT work = monitor.rcWork;
    const LONG width = r.right - r.left;
    const LONG height = r.bottom - r.top;
    LONG x = work.left + (work.right - work.left - width) / 2;
    LONG y = work.top + (work.bottom - work.top - height) / 2;
    // Inside the work area, the top-left corner first.
    x = std::max(work.left, std::min(x, work.right - width));
    y = std::max(work.top, std::min(y, work.bottom - height));
    ::SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CDialog::DoModal()
{
    if (GetSafeHwnd() || m_bInModal)
        return -1;
    m_nModalResult = -1;
    m_bEnded = false;
    m_bDestroyRequested = false;
    if (!CreateFromTemplate(nullptr))
        return -1;
    HWND h = GetSafeHwnd();
    CenterIfUnplaced();
    if (!m_bEnded) {
        HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
        const bool disabledOwner = owner && !::EnableWindow(owner, FALSE);
        ShowWindow(h, SW_SHOW);
        m_bInModal = true;
        MSG msg;
        while (!m_bEnded) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // A quit for the whole program: it is passed on to the loop outside.
                if (got == 0)
                    PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!IsDialogMessageW(h, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        m_bInModal = false;
        if (!m_bEnded)
            m_nModalResult = IDCANCEL;
        if (disabledOwner)
            ::EnableWindow(owner, TRUE);
    }
    if (HWND w = GetSafeHwnd())
        ShowWindow(w, SW_HIDE);
    if (m_bDestroyRequested)
        CDialog::DestroyWindow();
    else
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    // Wakes the run's loop, which looks at m_bEnded after each message.
    if (HWND h = GetSafeHwnd())
        PostMessageW(h, WM_NULL, 0, 0);
}

BOOL CDialog::DestroyWindow()
{
    HWND h = GetSafeHwnd();
    if (!h)
        return FALSE;
    if (m_bInModal) {
        m_bDestroyRequested = true;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ShowWindow(h, SW_HIDE);
    const BOOL destroyed = CWnd::DestroyWindow();
    m_content.reset();
    Attach(nullptr);
    return destroyed;
}

void CDialog::ReleaseWindow()
{
    m_content.reset();
    Attach(nullptr);
}

CWnd* CDialog::GetDlgItem(int nID) const
{
    return m_content ? m_content->Item(nID) : nullptr;
}

BOOL CDialog::OnInitDialog()
{
    m_content->FillLists();
    UpdateData(FALSE);
    return TRUE;
}
