#pragma once

namespace tarvik {

// What a switch is for, or what the KAM was switched to last: nothing yet, one of the
// presets, or the restore pair. The restore pair has no preset number, and nothing is
// never mistaken for it.
class SwitchTarget {
public:
    constexpr SwitchTarget() = default;
    static constexpr SwitchTarget ForPreset(int index) { return SwitchTarget(Kind::Preset, index); }
    static constexpr SwitchTarget ForRestore() { return SwitchTarget(Kind::Restore, -1); }

    constexpr bool IsNone() const { return m_kind == Kind::None; }
    constexpr bool IsPreset() const { return m_kind == Kind::Preset; }
    constexpr bool IsRestore() const { return m_kind == Kind::Restore; }
    // The preset (0 to kPresetCount - 1), or -1 for nothing and for the restore pair: the
    // radio button that shows it checked.
    constexpr int Preset() const { return m_index; }

    constexpr bool operator==(const SwitchTarget&) const = default;

private:
    enum class Kind { None, Preset, Restore };
    constexpr SwitchTarget(Kind kind, int index) : m_kind(kind), m_index(index) {}

    Kind m_kind = Kind::None;
    int m_index = -1;
};

}  // namespace tarvik
