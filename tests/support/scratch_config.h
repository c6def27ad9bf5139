#pragma once
// A fresh configuration directory for one test: XDG_CONFIG_HOME (APPDATA on Windows) points
// at it while the object lives, so the profile code never sees a real user's settings.

#include <string>

namespace tarvik::test {

class ScratchConfig {
public:
    ScratchConfig();
    ~ScratchConfig();
    ScratchConfig(const ScratchConfig&) = delete;
    ScratchConfig& operator=(const ScratchConfig&) = delete;

    // The directory the variable now names.
    const std::string& Dir() const { return m_dir; }
    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }

    // Whole-file helpers for fixtures and byte-for-byte checks; WriteFile makes missing
    // folders on the way, such as the profile's own.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string m_dir;
    std::string m_oldValue;
    bool m_hadOld = false;
};

}  // namespace tarvik::test
