#pragma once
// The writes of a confirmed settings sheet: all 18 keys in the order the sheet saves them,
// every integer set to n (or n plus a per-key offset) so each round of saves is told apart.

#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace tarvik::test {

inline std::vector<platform::IniWrite> SettingsBatch(int n)
{
    std::vector<platform::IniWrite> writes;
    const auto number = [&](std::string section, std::string key) {
        writes.push_back({std::move(section), std::move(key), std::to_string(n)});
    };
    for (int i = 0; i < 3; ++i) {
        const std::string section = "Filter" + std::to_string(i);
        number(section, "HighFreq");
        number(section, "LowFreq");
        writes.push_back({section, "Caption", "&Preset " + std::to_string(i) + " #" +
                                                  std::to_string(n)});
    }
    for (const char* key : {"Port", "BaudRate", "DataBits", "Parity", "Handshake"})
        number("Serial", key);
    for (const char* key : {"RestoreSpace", "RestoreMark", "Topmost", "Savepos"})
        number("Options", key);
    return writes;
}

}  // namespace tarvik::test
