/*
 * Turns the zero-based preset array into a list numbered from 1, so that presets[0] becomes number
 * 1.
 */
#include "control/filter_control.h"

namespace tarvik {

std::vector<PresetInfo> NumberedPresets(const Presets& presets)
{
    std::vector<PresetInfo> numbered;
    for (int i = 0; i < kPresetCount; ++i)
        numbered.push_back({i + 1, presets[i].caption, presets[i].lowFreq, presets[i].highFreq});
    return numbered;
}

}  // namespace tarvik
