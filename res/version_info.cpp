/*
 * Keeps the version record as compile-time constants, handed out whole by reference or one text
 * field at a time by name.
 */
#include "res/version_info.h"

namespace tarvik::res {
namespace {

constexpr std::array kStrings{
    VersionString{"CompanyName", ""},
    VersionString{"FileDescription", "Tarvik MFC Application"},
    VersionString{"FileVersion", "1, 0, 0, 1"},
    VersionString{"InternalName", "Tarvik"},
    VersionString{"LegalTrademarks", ""},
    VersionString{"OriginalFilename", "Tarvik.EXE"},
    VersionString{"ProductName", "Tarvik Application"},
    VersionString{"ProductVersion", "1, 0, 0, 1"},
};

// The record's span refers to kStrings without copying it, so that array must keep static storage.
constexpr VersionInfo kVersion{{1, 0, 0, 1}, {1, 0, 0, 1}, 0x0409, 1200, kStrings};

}  // namespace

const VersionInfo& GetVersionInfo()
{
    return kVersion;
}

std::string_view FindVersionString(std::string_view name)
{
    // Names are compared exactly, so "fileversion" finds nothing.
    for (const VersionString& s : kVersion.strings)
        if (s.name == name)
            return s.value;
    return {};
}

}  // namespace tarvik::res
