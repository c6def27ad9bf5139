/*
 * Gives a test its own configuration directory by making a unique temporary one and pointing
 * XDG_CONFIG_HOME at it; the destructor undoes both. The variable belongs to the whole process, so
 * nested objects must end in reverse order.
 */
#include "tests/support/scratch_config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarvik::test {

ScratchConfig::ScratchConfig()
{
    std::string templ = (std::filesystem::temp_directory_path() / "tarvik-test-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    m_dir = templ;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        // Tells a variable that was set but empty from one that was not set.
        m_hadOld = true;
        m_oldValue = old;
    }
    setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
}

ScratchConfig::~ScratchConfig()
{
    if (m_hadOld)
        setenv("XDG_CONFIG_HOME", m_oldValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // Owner rights come back first, so a directory a test made read-only can be emptied; the error
    // code keeps the destructor from throwing.
    std::error_code ec;
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_dir, ec);
}

void ScratchConfig::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ScratchConfig::ReadFile(const std::string& name) const
{
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ScratchConfig::Exists(const std::string& name) const
{
    return std::filesystem::exists(PathOf(name));
}

}  // namespace tarvik::test
