/*
 * Redirects the configuration directory through an environment variable for the lifetime of one
 * object. The constructor makes a unique directory, saves the variable's old value and then
 * overwrites it; the destructor puts the old state back and deletes the directory with its
 * contents. The environment belongs to the whole process, so objects whose lifetimes overlap must
 * end in reverse order for the right value to return. The file helpers work on paths below that
 * directory and do not consult the variable.
 */
#include "tests/support/scratch_config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#include <random>
#endif

namespace tarvik::test {

namespace {

// The variable that names the configuration directory: the profile's folder is made in it.
#ifdef _WIN32
constexpr const char* kConfigVariable = "APPDATA";

std::string MakeScratchDir()
{
    std::random_device random;
    for (;;) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("tarvik-test-" + std::to_string(_getpid()) + "-" + std::to_string(random()));
        // False means the name already exists, so the loop draws another number; other errors
        // throw and end it.
        if (std::filesystem::create_directory(dir))
            return dir.generic_string();
    }
}
void SetVariable(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }
// On Windows an empty value removes the variable.
void UnsetVariable(const char* name) { _putenv_s(name, ""); }
#else
constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";

std::string MakeScratchDir()
{
    // mkdtemp writes the final name over the X's, so the template must be a modifiable string.
    std::string templ = (std::filesystem::temp_directory_path() / "tarvik-test-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    return templ;
}
void SetVariable(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
void UnsetVariable(const char* name) { unsetenv(name); }
#endif

}  // namespace

ScratchConfig::ScratchConfig() : m_dir(MakeScratchDir())
{
    // Copied before SetVariable, which may invalidate the pointer getenv returned. m_hadOld tells
    // a variable that was unset from one that was set but empty.
    if (const char* old = std::getenv(kConfigVariable)) {
        m_hadOld = true;
        m_oldValue = old;
    }
    SetVariable(kConfigVariable, m_dir);
}

ScratchConfig::~ScratchConfig()
{
    if (m_hadOld)
        SetVariable(kConfigVariable, m_oldValue);
    else
        UnsetVariable(kConfigVariable);
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    // A test may have taken away the owner's rights to the directory, without which its entries
    // could not be listed or removed.
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_dir, ec);
}

void ScratchConfig::WriteFile(const std::string& name, const std::string& bytes) const
{
    // For "a/b.ini" this makes "a"; folders that already exist are no error.
    std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file reads as an empty string, so use Exists to tell it from an empty one.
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
