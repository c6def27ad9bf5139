#include "gui/main_dlg.h"

#include <cstdio>
#include <string>

#include "control/printable.h"
#include "core/settings_table.h"
#include "gui/about_page.h"
#include "gui/comsetup_page.h"
#include "gui/filter_page.h"
#include "gui/link_line.h"
#include "gui/save_message.h"
#include "gui/options_page.h"
#include "gui/port_message.h"
#include "gui/framework/resource_text.h"

namespace ids = tarvik::res::main_dlg;

CMainDlg::CMainDlg(tarvik::platform::CommApi& comm, CWnd* pParent)
    : CDialog(tarvik::res::IDD_MAIN_DLG, pParent),
      m_profile(AfxGetApp()->GetProfile()),
      m_session(comm),
      m_hIcon(AfxGetApp()->LoadIcon(tarvik::res::IDI_TARVIK))
{
    m_session.AddObserver(*this);
}

CMainDlg::~CMainDlg()
{
    tarvik::watch::SetLastWords({});
    m_session.RemoveObserver(*this);
    m_session.Close();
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
    // The controls show the session's view; what they hold on the way back is not kept.
    const tarvik::SessionView& shown = m_session.View();
    int nFilter = shown.Selection();
    std::string strPassBand = shown.passBand;
    DDX_Radio(pDX, ids::kFilter[0], nFilter);
    DDX_Text(pDX, ids::kPassBand, strPassBand);
}

BOOL CMainDlg::OnInitDialog()
{
    // Another copy runs and has been handed this start's request: this one never shows.
    if (!m_control->Attach()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, ICON_BIG);
    SetIcon(m_hIcon, ICON_SMALL);
    // From here on every way out passes through the restore pair.
    m_sessionEnd = tarvik::watch::NewSessionEndWatch([this] { CloseFromOutside(); });
    tarvik::watch::SetLastWords([this] {
        m_bEndingFromOutside = true;
        FinishSession();
        m_session.Close();
    });

    // The position, the options, the presets and the port, in that order.
    m_settings = tarvik::LoadAllSettings(m_profile);

    ApplyTopmost();
    // A negative coordinate is the default of a missing key, or a window closed off the
    // screen's top or left; neither is worth restoring. An unmoved window gets centred.
    const tarvik::WindowPos& pos = m_settings.lastPos;
    if (m_bSavepos && pos.x >= 0 && pos.y >= 0)
        SetWindowPos(nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    ShowOpenResult(m_run.Open(m_settings), m_settings.port);

    m_run.Serve();
    return TRUE;
}

void CMainDlg::ApplyTopmost()
{
    SetWindowPos(m_bTopmost ? &wndTopMost : &wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CMainDlg::OpenPort(const tarvik::PortSettings& settings)
{
    return ShowOpenResult(m_session.Open(settings), settings);
}

BOOL CMainDlg::ShowOpenResult(const tarvik::OpenResult& result, const tarvik::PortSettings& settings)
{
    // The link line has said what became of it before the box does.
    if (!result.Ok())
        ShowPortMessage(result, settings.port);
    return result.Ok();
}

void CMainDlg::SessionChanged(const tarvik::SessionView& view, const tarvik::SessionChange& change)
{
    if (!GetSafeHwnd())
        return;
    UpdateData(FALSE);
    // Each caption shows whole: the window widens for it as far as the screen allows.
    if (change.presets)
        for (int i = 0; i < tarvik::kPresetCount; ++i)
            if (CWnd* radio = GetDlgItem(ids::kFilter[i]))
                radio->FitWindowText(view.presets[i].caption);
    tarvik::ui::ShowLinkLine(*this, view.link);
    tarvik::ui::DescribeSelection(*this, view.Selection(), view.link);
    m_linkSpeech.Tell(*this, view, change);
}

void CMainDlg::CloseFromOutside()
{
    m_bEndingFromOutside = true;
    AfxCancelOtherDialogs(this);
    EndDialog(IDCANCEL);
}

void CMainDlg::OnFilter0()
{
    m_linkSpeech.SelectedHere();
    m_session.Select(0);
}

void CMainDlg::OnFilter1()
{
    m_linkSpeech.SelectedHere();
    m_session.Select(1);
}

void CMainDlg::OnFilter2()
{
    m_linkSpeech.SelectedHere();
    m_session.Select(2);
}

void CMainDlg::OnProperties()
{
    // Declared in this order, so the pages go last to first, then the sheet.
    CPropertySheet sheet(tarvik::fw::TrText("CMainDlg", "Settings"), nullptr, 0);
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

    tarvik::Settings edited = m_settings;
    edited.presets = filterPage.GetPresets();
    edited.port = comsetupPage.GetPortSettings();
    edited.options = optionsPage.GetOptions();
    // A changed device mapping goes in the same write, after the sheet's own keys.
    // One change of the file, all of it or none. What could not be stored is in effect
    // until the program closes; the operator must know it will not come back.
    if (const tarvik::platform::IoResult saved =
            tarvik::SaveSettings(m_profile, tarvik::SheetKeys(), edited, comsetupPage.GetDeviceWrites());
        !saved.ok)
        ShowSaveFailure(tarvik::res::IDS_SETTINGS_NOT_SAVED, m_profile.FilePath(), saved.error);

    // The port is reopened even when its settings did not change. The handshake is taken
    // as edited; the rest as the profile now holds it, so a setting that could not be
    // stored takes effect with its former value.
    m_session.Close();
    const int handshake = comsetupPage.GetHandshake();
    tarvik::Settings stored = edited;
    tarvik::LoadSettings(m_profile, tarvik::PortKeys(), stored);
    edited.port = stored.port;
    edited.port.handshake = handshake;
    OpenPort(edited.port);

    // The current selection, its pass band text and the KAM stay as they are until the
    // next click.
    m_settings = edited;
    m_session.ApplySettings(m_settings.presets, m_settings.options);
    ApplyTopmost();
}

BOOL CMainDlg::DestroyWindow()
{
    FinishSession();
    return CDialog::DestroyWindow();
}

void CMainDlg::FinishSession()
{
    // The framework may come here more than once (a destroy asked for inside the modal
    // run, then the run's own); the restore pair goes once, after the callers still
    // waiting were answered, over the link as it is: the window is going, nothing is
    // reopened.
    if (!GetSafeHwnd() || !m_run.Finish())
        return;
    // No box for it: the window is going. Its terminal or journal is told.
    if (const std::string failure = m_run.RestoreFailure(); !failure.empty())
        std::fprintf(stderr, "tarvik: %s\n", tarvik::control::Printable(failure).c_str());
    tarvik::watch::SetLastWords({});
    if (m_bSavepos) {
        CRect rect;
        GetWindowRect(&rect);
        m_settings.lastPos = {.x = rect.left, .y = rect.top};
        const tarvik::platform::IoResult saved = tarvik::SaveSettings(m_profile, tarvik::WindowPosKeys(), m_settings);
        // Nobody is there to read a box when the session itself ends the program.
        if (!saved.ok && !m_bEndingFromOutside)
            ShowSaveFailure(tarvik::res::IDS_POSITION_NOT_SAVED, m_profile.FilePath(), saved.error);
    }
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
