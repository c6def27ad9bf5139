#pragma once
// The program's version record: numeric versions and the text fields of U.S. English.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvik::res {

struct VersionString {
    std::string_view name;   // "FileVersion", "ProductName", ...
    std::string_view value;  // may be empty
};

struct VersionInfo {
    std::array<std::uint16_t, 4> fileVersion;     // major, minor, patch, build
    std::array<std::uint16_t, 4> productVersion;
    std::uint16_t language;   // 0x0409, U.S. English
    std::uint16_t codePage;   // 1200, Unicode
    std::span<const VersionString> strings;  // in the order the record lists them
};

// The one version record of the program.
const VersionInfo& GetVersionInfo();
// The value of the text field name, or an empty view when the record has none.
std::string_view FindVersionString(std::string_view name);

}  // namespace tarvik::res
