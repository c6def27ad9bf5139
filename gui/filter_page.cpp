#include "gui/filter_page.h"

#include "core/settings_table.h"
#include "gui/frequency_range.h"

namespace ids = tarvik::res::filter_page;
using tarvik::kPresetCount;

CFilterPage::CFilterPage(const tarvik::Profile& profile)
    : CPropertyPage(tarvik::res::IDD_FILTER_PAGE), m_profile(profile)
{
}

void CFilterPage::LoadSettings()
{
    tarvik::Settings stored;
    tarvik::LoadSettings(m_profile, tarvik::PresetKeys(), stored);
    for (int i = 0; i < kPresetCount; ++i) {
        // The profile's signed integers, bit for bit: -1 shows as 4294967295.
        m_nHighFreq[i] = static_cast<uint32_t>(stored.presets[i].highFreq);
        m_nLowFreq[i] = static_cast<uint32_t>(stored.presets[i].lowFreq);
        m_strCaption[i] = stored.presets[i].caption;
    }
}

tarvik::Presets CFilterPage::GetPresets() const
{
    tarvik::Presets presets;
    for (int i = 0; i < kPresetCount; ++i)
        presets[i] = {.caption = m_strCaption[i],
                      .lowFreq = static_cast<int32_t>(m_nLowFreq[i]),
                      .highFreq = static_cast<int32_t>(m_nHighFreq[i])};
    return presets;
}

void CFilterPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Row by row, and the high edge before the low edge: the first bad field in that
    // order is the one reported and focused.
    for (int i = 0; i < kPresetCount; ++i) {
        DDX_Text(pDX, ids::kCaption[i], m_strCaption[i]);
        DDX_Text(pDX, ids::kHighFreq[i], m_nHighFreq[i]);
        DDX_Text(pDX, ids::kLowFreq[i], m_nLowFreq[i]);
        DDV_MinMaxUInt(pDX, m_nLowFreq[i], kMinFrequency, kMaxFrequency);
        DDX_Control(pDX, ids::kSpinLow[i], m_spinLow[i]);
        DDX_Control(pDX, ids::kSpinHigh[i], m_spinHigh[i]);
    }
}

BOOL CFilterPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LoadSettings();
    UpdateData(FALSE);
    for (int i = 0; i < kPresetCount; ++i) {
        m_spinHigh[i].SendMessage(UDM_SETRANGE, 0, kFrequencySpinRange);
        m_spinLow[i].SendMessage(UDM_SETRANGE, 0, kFrequencySpinRange);
    }
    return TRUE;
}
