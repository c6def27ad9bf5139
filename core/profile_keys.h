#pragma once
// Every section and key of the profile, with its default. This table is the one place
// that names them; code elsewhere refers to these constants.

#include <cstdint>
#include <string_view>

namespace tarvik {

struct IntSetting {
    std::string_view section;
    std::string_view key;
    int def;
};

namespace settings {

inline constexpr std::string_view kSerial = "Serial";
inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kLastPos = "LastPos";
// Maps "COM1".."COM4" to device paths; written only by the user, never by the program.
inline constexpr std::string_view kDevices = "Devices";

inline constexpr IntSetting kPort{kSerial, "Port", 0};
inline constexpr IntSetting kBaudRate{kSerial, "BaudRate", 5};
inline constexpr IntSetting kDataBits{kSerial, "DataBits", 1};
inline constexpr IntSetting kParity{kSerial, "Parity", 0};
inline constexpr IntSetting kHandshake{kSerial, "Handshake", 1};

inline constexpr IntSetting kRestoreSpace{kOptions, "RestoreSpace", 1800};
inline constexpr IntSetting kRestoreMark{kOptions, "RestoreMark", 1600};
inline constexpr IntSetting kTopmost{kOptions, "Topmost", 0};
inline constexpr IntSetting kSavepos{kOptions, "Savepos", 0};

inline constexpr IntSetting kLastPosX{kLastPos, "X", -1};
inline constexpr IntSetting kLastPosY{kLastPos, "Y", -1};

// Presets: one section per preset, "Filter%d" with the index 0..2.
inline constexpr int kPresetCount = 3;
inline constexpr const char* kFilterSectionFormat = "Filter%d";
inline constexpr std::string_view kHighFreq = "HighFreq";
inline constexpr std::string_view kLowFreq = "LowFreq";
inline constexpr std::string_view kCaption = "Caption";
inline constexpr int kDefaultHighFreq[kPresetCount] = {3000, 2300, 2300};
inline constexpr int kDefaultLowFreq[kPresetCount] = {100, 1100, 1500};
inline constexpr std::string_view kDefaultCaption[kPresetCount] = {"&Wide", "&Sync", "&Narrow"};

}  // namespace settings
}  // namespace tarvik
