#include "core/profile.h"

#include <system_error>

#include "platform/app_paths.h"
#include "platform/file_status.h"

namespace tarvik {
namespace {

// From this size a profile is read ahead; below it the read takes a few microseconds.
constexpr std::uint64_t kReadAheadFrom = std::uint64_t{1} << 18;

}  // namespace

Profile::Profile(std::string fileName) : m_fileName(std::move(fileName)) {}

Profile::~Profile()
{
    if (m_reading.joinable())
        m_reading.join();
}

void Profile::ReadAhead()
{
    if (m_reading.joinable())
        return;
    // The path is made here, not on the reader's thread: the environment is not for
    // reading beside a caller that may change it.
    std::string path = FilePath();
    platform::FileStatus st;
    if (path.empty() || !platform::FileStatusOf(path, st).ok || st.kind != platform::FileKind::Regular ||
        st.size < kReadAheadFrom)
        return;
    if (path != m_file.Path())
        m_file = platform::IniFile(std::move(path));
    try {
        m_reading = std::thread([this] { m_file.Current(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first use reads the file itself.
    }
}

std::string Profile::FilePath() const
{
    return platform::ProfilePath(m_fileName);
}

platform::IniFile& Profile::File() const
{
    if (m_reading.joinable())
        m_reading.join();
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
