#pragma once
// The four values of the "Options" section, without any window: the Options page edits
// them and the main window reads them at start.

#include "core/profile.h"

namespace tarvik {

class OptionsSettings {
public:
    // Loads the four values at once, so a fresh object already holds what is stored.
    explicit OptionsSettings(Profile& profile);

    void LoadSettings();
    // Writes the four values; a failed write goes unnoticed.
    void SaveSettings();

    int m_bSavepos = 0;
    int m_bTopmost = 0;
    int m_nRestoreSpace = 0;
    int m_nRestoreMark = 0;

private:
    Profile& m_profile;
};

}  // namespace tarvik
