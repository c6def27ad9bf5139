/*
 * Keeps four pairs of low and high edges, formats the chosen pair as display text and as two
 * command lines, and hands those lines to the LineWriter. Loading presets or the restore pair
 * changes only the table, so new values reach the writer with the next SelectFilter.
 */
#include "core/filter_switch.h"

#include <cstdio>

namespace tarvik {

namespace {

// Wide enough for "SPACE " plus any 32-bit value, or two values with " - " between.
constexpr size_t kTextSize = 32;

}  // namespace

FilterSwitch::FilterSwitch(LineWriter& lines) : m_lines(lines) {}

void FilterSwitch::SelectFilter(int index)
{
    char text[kTextSize];
    // Values are padded with zeros to four digits: 600 and 1200 give "0600 - 1200", then "MARK
    // 0600" and "SPACE 1200", each ended by a CR.
    std::snprintf(text, sizeof text, "%04d - %04d", m_nLowFreq[index], m_nHighFreq[index]);
    m_strPassBand = text;
    m_nFilter = index;
    std::snprintf(text, sizeof text, "MARK %04d\r", m_nLowFreq[index]);
    m_lines.WriteLine(text);
    std::snprintf(text, sizeof text, "SPACE %04d\r", m_nHighFreq[index]);
    m_lines.WriteLine(text);
}

void FilterSwitch::ApplyPresets(const Presets& presets)
{
    for (int i = 0; i < kPresetCount; ++i) {
        m_nHighFreq[i] = presets[i].highFreq;
        m_nLowFreq[i] = presets[i].lowFreq;
        m_strCaption[i] = presets[i].caption;
    }
}

void FilterSwitch::ApplyRestorePair(const RestorePair& pair)
{
    m_nLowFreq[kRestoreEntry] = pair.mark;
    m_nHighFreq[kRestoreEntry] = pair.space;
}

SwitchTarget FilterSwitch::Target() const
{
    if (m_nFilter == kRestoreEntry)
        return SwitchTarget::ForRestore();
    // Before the first selection the entry is -1, which yields a default target.
    return m_nFilter >= 0 && m_nFilter < kPresetCount ? SwitchTarget::ForPreset(m_nFilter) : SwitchTarget();
}

Presets FilterSwitch::GetPresets() const
{
    Presets presets;
    for (int i = 0; i < kPresetCount; ++i)
        presets[i] = {.caption = m_strCaption[i], .lowFreq = m_nLowFreq[i], .highFreq = m_nHighFreq[i]};
    return presets;
}

RestorePair FilterSwitch::GetRestorePair() const
{
    return {.mark = m_nLowFreq[kRestoreEntry], .space = m_nHighFreq[kRestoreEntry]};
}

}  // namespace tarvik
