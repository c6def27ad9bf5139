/*
 * Lets the user edit a copy of the profile's options; nothing here writes them back. Construction
 * loads the copy and initialisation loads it again, so values set in between are lost.
 */
#include "gui/options_page.h"

#include "core/settings_table.h"
#include "gui/frequency_range.h"

namespace ids = tarvik::res::options_page;

COptionsPage::COptionsPage(const tarvik::Profile& profile)
    : CPropertyPage(tarvik::res::IDD_OPTIONS_PAGE), m_profile(profile)
{
    LoadSettings();
}

void COptionsPage::LoadSettings()
{
    tarvik::Settings stored;
    tarvik::LoadSettings(m_profile, tarvik::OptionKeys(), stored);
    // Assigning in place keeps reference members such as m_nRestoreMark bound to these fields, so
    // they take the loaded values too.
    m_options = stored.options;
}

void COptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kSpinMark, m_spinMark);
    DDX_Control(pDX, ids::kSpinSpace, m_spinSpace);
    DDX_Check(pDX, ids::kSavepos, m_bSavepos);
    DDX_Check(pDX, ids::kTopmost, m_bTopmost);
    // The space field is judged before the mark field; the first failure ends the exchange.
    DDX_Text(pDX, ids::kRestoreSpace, m_nRestoreSpace);
    // Both limits are accepted: on reading the controls 50 passes, while 49 fails here and leaves
    // m_nRestoreMark unread.
    DDV_MinMaxInt(pDX, m_nRestoreSpace, kMinFrequency, kMaxFrequency);
    DDX_Text(pDX, ids::kRestoreMark, m_nRestoreMark);
    DDV_MinMaxInt(pDX, m_nRestoreMark, kMinFrequency, kMaxFrequency);
}

BOOL COptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LoadSettings();
    UpdateData(FALSE);
    SendDlgItemMessage(ids::kSpinSpace, UDM_SETRANGE, 0, kFrequencySpinRange);
    SendDlgItemMessage(ids::kSpinMark, UDM_SETRANGE, 0, kFrequencySpinRange);
    return TRUE;
}
