#pragma once
// The three filter presets and their profile sections, without any window: the
// Bandwidth page edits them and the main window takes them at start and after OK.

#include <cstdint>
#include <string>

#include "core/profile.h"

namespace tarvik {

class FilterPresets {
public:
    // Reads nothing: edges are zero and captions empty until LoadSettings.
    explicit FilterPresets(Profile& profile) : m_profile(profile) {}

    // All nine values from sections Filter0..Filter2, each key falling back to its own
    // default preset value.
    void LoadSettings();
    // All nine values to the profile; a failed write goes unnoticed.
    void SaveSettings();

    // The edges are unsigned here and travel through the signed profile integers bit
    // for bit: 4294967295 is stored as -1, and -1 loads as 4294967295.
    uint32_t m_nHighFreq[settings::kPresetCount] = {};
    uint32_t m_nLowFreq[settings::kPresetCount] = {};
    std::string m_strCaption[settings::kPresetCount];

private:
    Profile& m_profile;
};

}  // namespace tarvik
