#pragma once
// The profile's table of keys: every section and key, its default, and the member of
// Settings it holds. Loading and saving both walk this one table, so a new option is its
// field in Options, one row here, and on the Options page its control (with its id) and
// one data-exchange line.

#include <span>
#include <string>
#include <string_view>

#include "core/profile.h"
#include "core/settings.h"
#include "platform/comm_devices.h"

namespace tarvik {

struct SettingKey {
    std::string_view section;
    std::string_view key;
    // An integer key has get and set; a text key has getText and setText.
    int intDefault;
    std::string_view textDefault;
    int (*get)(const Settings&);
    void (*set)(Settings&, int);
    const std::string& (*getText)(const Settings&);
    void (*setText)(Settings&, std::string);
};

// The groups, each in the order the program reads and writes it; the table says which
// keys each holds.
// The presets' sections, one per preset.
std::span<const SettingKey> PresetKeys();
// The port settings' section.
std::span<const SettingKey> PortKeys();
// The options' section.
std::span<const SettingKey> OptionKeys();
// The window's last position.
std::span<const SettingKey> WindowPosKeys();
// What a confirmed settings sheet stores: the presets, the port, the options.
std::span<const SettingKey> SheetKeys();

// Reads each key of the group into settings, the key's default where it is missing.
void LoadSettings(const Profile& profile, std::span<const SettingKey> keys, Settings& settings);
// Everything, in the order of the start: "LastPos", the options, the presets, the port.
Settings LoadAllSettings(const Profile& profile);
// Writes the group's keys in their order, then the writes of after, as one change of the
// file: all of them or none.
platform::IoResult SaveSettings(Profile& profile, std::span<const SettingKey> keys,
                                const Settings& settings, std::span<const platform::IniWrite> after = {});

// "Devices" maps "COM1".."COM4" to device paths. Only the user writes it.
inline constexpr std::string_view kDevicesSection = "Devices";
// Port names to device paths through the profile's "Devices" section, read at each call.
platform::DeviceResolver DeviceResolverFor(const Profile& profile);

}  // namespace tarvik
