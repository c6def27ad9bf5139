#include "ui/main_dlg.h"

#include "ui/about_page.h"
#include "ui/comsetup_page.h"
#include "ui/control/raise_window.h"
#include "ui/filter_page.h"
#include "ui/options_page.h"
#include "ui/port_message.h"

namespace ids = tarvik::res::main_dlg;
namespace keys = tarvik::settings;

CMainDlg::CMainDlg(CWnd* pParent)
    : CDialog(tarvik::res::IDD_MAIN_DLG, pParent),
      m_profile(AfxGetApp()->GetProfile()),
      m_comm(m_profile),
      m_port(m_comm, ShowPortMessage),
      m_switch(m_port, *this),
      m_hIcon(AfxGetApp()->LoadIcon(tarvik::res::IDI_TARVIK))
{
}

CMainDlg::~CMainDlg()
{
    m_port.ClosePort();
}

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(ids::kProperties, &CMainDlg::OnProperties)
    ON_BN_CLICKED(ids::kFilter[0], &CMainDlg::OnFilter0)
    ON_BN_CLICKED(ids::kFilter[1], &CMainDlg::OnFilter1)
    ON_BN_CLICKED(ids::kFilter[2], &CMainDlg::OnFilter2)
END_MESSAGE_MAP()

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, ids::kFilter[0], m_switch.m_nFilter);
    DDX_Text(pDX, ids::kPassBand, m_switch.m_strPassBand);
}

BOOL CMainDlg::OnInitDialog()
{
    // Another copy runs and has been handed this start's request: this one never shows.
    if (!m_control.Attach()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, ICON_BIG);
    SetIcon(m_hIcon, ICON_SMALL);

    const int x = m_profile.Get(keys::kLastPosX);
    const int y = m_profile.Get(keys::kLastPosY);

    // The three pages are only readers of the stored settings here; none is shown.
    COptionsPage options(m_profile);
    m_switch.m_nLowFreq[tarvik::FilterSwitch::kRestoreEntry] = options.m_nRestoreMark;
    m_switch.m_nHighFreq[tarvik::FilterSwitch::kRestoreEntry] = options.m_nRestoreSpace;
    m_bSavepos = options.m_bSavepos;
    m_bTopmost = options.m_bTopmost;

    ApplyTopmost();
    // A negative coordinate is the default of a missing key, or a window closed off the
    // screen's top or left; neither is worth restoring. An unmoved window gets centred.
    if (m_bSavepos && x >= 0 && y >= 0)
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    CFilterPage presets(m_profile);
    presets.LoadSettings();
    m_switch.ApplyPresets(presets);

    CComsetupPage port(m_profile);
    const int handshake = port.GetHandshake();
    const std::string mode = port.GetModeString();
    m_port.OpenPort(mode, handshake);

    m_bRestorePending = true;
    m_control.Start();
    return TRUE;
}

void CMainDlg::ApplyTopmost()
{
    SetWindowPos(m_bTopmost ? &wndTopMost : &wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CMainDlg::OnFilter0()
{
    m_switch.SelectFilter(0);
}

void CMainDlg::OnFilter1()
{
    m_switch.SelectFilter(1);
}

void CMainDlg::OnFilter2()
{
    m_switch.SelectFilter(2);
}

void CMainDlg::OnProperties()
{
    // Declared in this order, so the pages go last to first, then the sheet.
    CPropertySheet sheet("Settings", nullptr, 0);
    CFilterPage filterPage(m_profile);
    CComsetupPage comsetupPage(m_profile);
    COptionsPage optionsPage(m_profile);
    CAboutPage aboutPage;
    CPropertyPage* const pages[] = {&filterPage, &comsetupPage, &optionsPage, &aboutPage};

    // There is no help content, and nothing to apply before OK.
    for (CPropertyPage* page : pages)
        page->m_psp.dwFlags &= ~PSP_HASHELP;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    for (CPropertyPage* page : pages)
        sheet.AddPage(page);

    // These count only if the Options tab is never opened: its initialisation shows the
    // stored options instead.
    optionsPage.m_bTopmost = m_bTopmost;
    optionsPage.m_bSavepos = m_bSavepos;

    m_bSheetOpen = true;
    const INT_PTR result = sheet.DoModal();
    m_bSheetOpen = false;
    if (result != IDOK)
        return;

    filterPage.SaveSettings();
    comsetupPage.SaveSettings();
    optionsPage.SaveSettings();

    // The port is reopened even when its settings did not change; the mode string comes
    // from what the profile now holds.
    m_port.ClosePort();
    const int handshake = comsetupPage.GetHandshake();
    const std::string mode = comsetupPage.GetModeString();
    m_port.OpenPort(mode, handshake);

    // The current selection, its pass band text and the KAM stay as they are until the
    // next click.
    m_switch.ApplyPresets(filterPage);
    m_bTopmost = optionsPage.m_bTopmost;
    m_switch.m_nLowFreq[tarvik::FilterSwitch::kRestoreEntry] = optionsPage.m_nRestoreMark;
    m_bSavepos = optionsPage.m_bSavepos;
    m_switch.m_nHighFreq[tarvik::FilterSwitch::kRestoreEntry] = optionsPage.m_nRestoreSpace;
    ApplyTopmost();
    m_control.Changed();
}

BOOL CMainDlg::DestroyWindow()
{
    // The framework may come here more than once (a destroy asked for inside the modal
    // run, then the run's own); the KAM gets the restore pair once.
    if (m_bRestorePending && GetSafeHwnd()) {
        m_bRestorePending = false;
        m_switch.SelectFilter(tarvik::FilterSwitch::kRestoreEntry);
        if (m_bSavepos) {
            CRect rect;
            GetWindowRect(&rect);
            m_profile.Put(keys::kLastPosX, rect.left);
            m_profile.Put(keys::kLastPosY, rect.top);
        }
    }
    return CDialog::DestroyWindow();
}

void CMainDlg::OnPaint()
{
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.right - cxIcon - rect.left + 1) / 2;
    const int y = (rect.bottom - cyIcon - rect.top + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CMainDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CMainDlg::ShowFilterState()
{
    UpdateData(FALSE);
    m_control.Changed();
}

void CMainDlg::SetControlText(int nID, const std::string& text)
{
    SetDlgItemText(nID, text);
}

// Control from other programs: the window as the bus service sees it.

std::vector<tarvik::PresetInfo> CMainDlg::Presets() const
{
    std::vector<tarvik::PresetInfo> presets;
    for (int i = 0; i < tarvik::FilterSwitch::kRestoreEntry; ++i)
        presets.push_back({i + 1, m_switch.m_strCaption[i], m_switch.m_nLowFreq[i], m_switch.m_nHighFreq[i]});
    return presets;
}

int CMainDlg::Selection() const
{
    return m_switch.m_nFilter;
}

std::string CMainDlg::LinkState() const
{
    if (!m_port.IsOpen())
        return "not sent: the port is closed";
    return m_switch.m_nFilter < 0 ? "not sent: nothing selected yet" : "sent";
}

bool CMainDlg::SheetOpen() const
{
    return m_bSheetOpen;
}

void CMainDlg::SelectPreset(int index)
{
    m_switch.SelectFilter(index);
}

void CMainDlg::SendRestore()
{
    m_switch.SelectFilter(tarvik::FilterSwitch::kRestoreEntry);
}

void CMainDlg::Raise()
{
    if (QWidget* window = GetSafeHwnd())
        tarvik::control::RaiseWindow(*window);
}
