#include "core/profile.h"

#include "platform/app_paths.h"

namespace tarvik {

Profile::Profile(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string Profile::FilePath() const
{
    return platform::ProfilePath(m_fileName);
}

platform::IniFile& Profile::File() const
{
    // Resolved on each call (a getenv and a join): the directory follows
    // XDG_CONFIG_HOME even when it is set after this object was made.
    std::string path = FilePath();
    if (path != m_file.Path())
        m_file = platform::IniFile(std::move(path));
    return m_file;
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int nDefault) const
{
    return File().ReadInt(section, key, nDefault);
}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view def) const
{
    return File().ReadString(section, key, def);
}

const platform::ini::Document& Profile::Snapshot() const
{
    return File().Current();
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key, int nValue)
{
    // std::to_string of an int prints exactly what "%d" prints.
    return WriteProfileString(section, key, std::to_string(nValue));
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key,
                                 std::string_view value)
{
    return File().WriteString(section, key, value).ok;
}

platform::IoResult Profile::WriteProfileStrings(std::span<const platform::IniWrite> writes)
{
    return File().WriteStrings(writes);
}

}  // namespace tarvik
