#include "control/session_control.h"

#include "words/link_text.h"

namespace tarvik::control {

std::vector<PresetInfo> SessionControl::Presets() const
{
    std::vector<PresetInfo> presets;
    const tarvik::Presets current = m_session.CurrentPresets();
    for (int i = 0; i < kPresetCount; ++i)
        presets.push_back({i + 1, current[i].caption, current[i].lowFreq, current[i].highFreq});
    return presets;
}

std::string SessionControl::LinkState() const
{
    return LinkStateText(m_session.Link());
}

}  // namespace tarvik::control
