/*
 * Moves the three presets between member arrays and the profile, one section per preset. Loading
 * and saving both take the section name from SectionOf, so what one writes the other finds.
 */
#include "core/presets.h"

#include <cstdio>

namespace tarvik {
namespace {

std::string SectionOf(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, settings::kFilterSectionFormat, index);
    return name;
}

}  // namespace

void FilterPresets::LoadSettings()
{
    using namespace settings;
    for (int i = 0; i < kPresetCount; ++i) {
        const std::string section = SectionOf(i);
        m_nHighFreq[i] =
            static_cast<uint32_t>(m_profile.GetProfileInt(section, kHighFreq, kDefaultHighFreq[i]));
        m_nLowFreq[i] =
            static_cast<uint32_t>(m_profile.GetProfileInt(section, kLowFreq, kDefaultLowFreq[i]));
        m_strCaption[i] = m_profile.GetProfileString(section, kCaption, kDefaultCaption[i]);
    }
}

void FilterPresets::SaveSettings()
{
    using namespace settings;
    // Each value is a write of its own: if one fails the loop carries on, and the profile can hold
    // a mix of old and new values.
    for (int i = 0; i < kPresetCount; ++i) {
        const std::string section = SectionOf(i);
        m_profile.WriteProfileInt(section, kHighFreq, static_cast<int>(m_nHighFreq[i]));
        m_profile.WriteProfileInt(section, kLowFreq, static_cast<int>(m_nLowFreq[i]));
        m_profile.WriteProfileString(section, kCaption, m_strCaption[i]);
    }
}

}  // namespace tarvik
