// CMainDlg as other programs reach it over the session bus: the same presets, selection
// and link line the window shows, and the same acts as its clicks.

#include "ui/control/raise_window.h"
#include "ui/link_text.h"
#include "ui/main_dlg.h"

std::vector<tarvik::PresetInfo> CMainDlg::Presets() const
{
    std::vector<tarvik::PresetInfo> presets;
    for (int i = 0; i < tarvik::kPresetCount; ++i)
        presets.push_back({i + 1, m_switch.m_strCaption[i], m_switch.m_nLowFreq[i], m_switch.m_nHighFreq[i]});
    return presets;
}

int CMainDlg::Selection() const
{
    return m_switch.m_nFilter;
}

std::string CMainDlg::LinkState() const
{
    return LinkStateText(m_link.State());
}

tarvik::LinkState CMainDlg::Link() const
{
    return m_link.State();
}

bool CMainDlg::SheetOpen() const
{
    return m_bSheetOpen;
}

void CMainDlg::SelectPreset(int index)
{
    SendSelection(index);
}

void CMainDlg::SendRestore()
{
    SendSelection(tarvik::FilterSwitch::kRestoreEntry);
}

void CMainDlg::Raise()
{
    if (QWidget* window = GetSafeHwnd())
        tarvik::control::RaiseWindow(*window);
}
