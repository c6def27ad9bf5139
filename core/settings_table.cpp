#include "core/settings_table.h"

#include <utility>
#include <vector>

#include "platform/ansi_text.h"

namespace tarvik {

namespace {

// One row: the member is named once, and both directions are made from it.
#define TARVIK_INT_KEY(section, key, def, member)                                    \
    SettingKey{section, key, def, {},                                                \
               [](const Settings& s) -> int { return s.member; },                   \
               [](Settings& s, int v) { s.member = v; }, nullptr, nullptr}
#define TARVIK_TEXT_KEY(section, key, def, member)                                   \
    SettingKey{section, key, 0, def, nullptr, nullptr,                               \
               [](const Settings& s) -> const std::string& { return s.member; },    \
               [](Settings& s, std::string v) { s.member = std::move(v); }}
#define TARVIK_PRESET_KEYS(i, highDef, lowDef, captionDef)                           \
    TARVIK_INT_KEY("Filter" #i, "HighFreq", highDef, presets[i].highFreq),           \
    TARVIK_INT_KEY("Filter" #i, "LowFreq", lowDef, presets[i].lowFreq),              \
    TARVIK_TEXT_KEY("Filter" #i, "Caption", captionDef, presets[i].caption)

// The whole profile. The first 18 rows are what a confirmed settings sheet stores, in the
// order it stores them.
constexpr SettingKey kKeys[] = {
    TARVIK_PRESET_KEYS(0, 3000, 100, "&Wide"),
    TARVIK_PRESET_KEYS(1, 2300, 1100, "&Sync"),
    TARVIK_PRESET_KEYS(2, 2300, 1500, "&Narrow"),

    TARVIK_INT_KEY("Serial", "Port", 0, port.port),
    TARVIK_INT_KEY("Serial", "BaudRate", 5, port.baudRate),
    TARVIK_INT_KEY("Serial", "DataBits", 1, port.dataBits),
    TARVIK_INT_KEY("Serial", "Parity", 0, port.parity),
    TARVIK_INT_KEY("Serial", "Handshake", kHandshakeHardware, port.handshake),

    TARVIK_INT_KEY("Options", "RestoreSpace", 1800, options.restoreSpace),
    TARVIK_INT_KEY("Options", "RestoreMark", 1600, options.restoreMark),
    TARVIK_INT_KEY("Options", "Topmost", 0, options.topmost),
    TARVIK_INT_KEY("Options", "Savepos", 0, options.savepos),

    TARVIK_INT_KEY("LastPos", "X", -1, lastPos.x),
    TARVIK_INT_KEY("LastPos", "Y", -1, lastPos.y),
};

#undef TARVIK_PRESET_KEYS
#undef TARVIK_TEXT_KEY
#undef TARVIK_INT_KEY

constexpr std::span<const SettingKey> kAll{kKeys};

// The rows of one section (or of the sections starting with that name), so a new row needs
// no count changed anywhere.
constexpr size_t RowsOf(std::string_view section)
{
    size_t n = 0;
    for (const SettingKey& k : kKeys)
        n += k.section.starts_with(section) ? 1 : 0;
    return n;
}
constexpr size_t kPresetRows = RowsOf("Filter"), kPortRows = RowsOf("Serial"), kOptionRows = RowsOf("Options"),
                 kWindowPosRows = RowsOf("LastPos");
static_assert(kPresetRows == 3 * kPresetCount);
// The groups are spans of the table: each must stand whole, in this order.
constexpr bool GroupedInOrder()
{
    constexpr std::string_view kOrder[] = {"Filter", "Serial", "Options", "LastPos"};
    size_t group = 0;
    for (const SettingKey& k : kKeys) {
        while (group < std::size(kOrder) && !k.section.starts_with(kOrder[group]))
            ++group;
        if (group == std::size(kOrder))
            return false;
    }
    return true;
}
static_assert(GroupedInOrder() && kPresetRows + kPortRows + kOptionRows + kWindowPosRows == std::size(kKeys),
              "every row belongs to one group, and the groups stand in this order");

}  // namespace

std::span<const SettingKey> PresetKeys() { return kAll.subspan(0, kPresetRows); }
std::span<const SettingKey> PortKeys() { return kAll.subspan(kPresetRows, kPortRows); }
std::span<const SettingKey> OptionKeys() { return kAll.subspan(kPresetRows + kPortRows, kOptionRows); }
std::span<const SettingKey> WindowPosKeys() { return kAll.last(kWindowPosRows); }
std::span<const SettingKey> SheetKeys() { return kAll.first(kPresetRows + kPortRows + kOptionRows); }

namespace {

void LoadFrom(const platform::ini::Document& doc, std::span<const SettingKey> keys, Settings& settings)
{
    for (const SettingKey& k : keys) {
        if (k.set)
            k.set(settings, platform::ini::ReadInt(doc, k.section, k.key, k.intDefault));
        else  // shown as the program shows every text, whatever code page it came in
            k.setText(settings, platform::TextFromAnsi(platform::ini::ReadText(doc, k.section, k.key, k.textDefault)));
    }
}

}  // namespace

void LoadSettings(const Profile& profile, std::span<const SettingKey> keys, Settings& settings)
{
    LoadFrom(profile.Snapshot(), keys, settings);
}

Settings LoadAllSettings(const Profile& profile)
{
    Settings settings;
    const platform::ini::Document& doc = profile.Snapshot();
    for (const std::span<const SettingKey> group : {WindowPosKeys(), OptionKeys(), PresetKeys(), PortKeys()})
        LoadFrom(doc, group, settings);
    return settings;
}

platform::IoResult SaveSettings(Profile& profile, std::span<const SettingKey> keys,
                                const Settings& settings, std::span<const platform::IniWrite> after)
{
    std::vector<platform::IniWrite> writes;
    writes.reserve(keys.size() + after.size());
    const platform::ini::Document& doc = profile.Snapshot();
    for (const SettingKey& k : keys) {
        // Integers as "%d" prints them. A text that reads as the stored one keeps the stored
        // bytes, in whatever code page they are; an edited one is stored as UTF-8.
        std::string value = k.get ? std::to_string(k.get(settings)) : k.getText(settings);
        if (!k.get) {
            std::string stored = platform::ini::ReadText(doc, k.section, k.key, k.textDefault);
            if (platform::TextFromAnsi(stored) == value)
                value = std::move(stored);
        }
        writes.push_back({std::string(k.section), std::string(k.key), std::move(value)});
    }
    writes.insert(writes.end(), after.begin(), after.end());
    return profile.WriteProfileStrings(writes);
}

platform::DeviceResolver DeviceResolverFor(const Profile& profile)
{
    return [&profile](std::string_view portName) {
        return platform::ResolveCommDevice(portName, [&profile](std::string_view key) {
            return profile.GetProfileString(kDevicesSection, key, "");
        });
    };
}

}  // namespace tarvik
