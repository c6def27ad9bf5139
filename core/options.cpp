/*
 * Copies the four option values between plain members and the profile. Edits stay in the members
 * until SaveSettings, and another LoadSettings replaces them with what the profile gives.
 */
#include "core/options.h"

namespace tarvik {

OptionsSettings::OptionsSettings(Profile& profile) : m_profile(profile) { LoadSettings(); }

void OptionsSettings::LoadSettings()
{
    m_nRestoreSpace = m_profile.Get(settings::kRestoreSpace);
    m_nRestoreMark = m_profile.Get(settings::kRestoreMark);
    m_bTopmost = m_profile.Get(settings::kTopmost);
    m_bSavepos = m_profile.Get(settings::kSavepos);
}

void OptionsSettings::SaveSettings()
{
    m_profile.Put(settings::kRestoreSpace, m_nRestoreSpace);
    m_profile.Put(settings::kRestoreMark, m_nRestoreMark);
    m_profile.Put(settings::kTopmost, m_bTopmost);
    m_profile.Put(settings::kSavepos, m_bSavepos);
}

}  // namespace tarvik
