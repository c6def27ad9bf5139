#pragma once
// The application's profile: every setting of the program lives in one INI file, reached
// through the operations below. The application object owns the one instance; everything
// that reads or writes a setting is handed a reference to it.

#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ini_file.h"

namespace tarvik {

class Profile {
public:
    // fileName is a bare name such as "tarvik.INI"; it is kept in the user's
    // configuration directory (see platform/app_paths.h).
    explicit Profile(std::string fileName);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Starts reading a large profile on a thread of its own, so that the read and the
    // parse overlap what the caller does next (the toolkit starting up); the first use of
    // this object waits for it, and a file changed meanwhile is read again then, as at
    // any read. A small profile is left to its first use: a thread would cost more than
    // reading it.
    void ReadAhead();

    const std::string& FileName() const { return m_fileName; }
    // Where the file is now: it follows the configuration directory.
    std::string FilePath() const;

    // The stored integer, or nDefault when the key is absent or its value empty.
    int GetProfileInt(std::string_view section, std::string_view key, int nDefault) const;
    // The stored text (at most 4095 bytes), or the default when the key is absent.
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view def) const;
    // The whole profile as one version of the file, for a run of reads such as a group of
    // settings: one look at the file for all of them, and no writer between them. Valid
    // until the next read or write through this object.
    const platform::ini::Document& Snapshot() const;
    // The integer as "%d" prints it. True when the file now holds the value.
    bool WriteProfileInt(std::string_view section, std::string_view key, int nValue);
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
    // Several writes as one change of the file; on failure the file is as it was.
    platform::IoResult WriteProfileStrings(std::span<const platform::IniWrite> writes);

private:
    // The file for the current configuration directory; its parsed copy is kept between
    // reads, so reads are const for callers but refresh this cache.
    platform::IniFile& File() const;

    std::string m_fileName;
    mutable platform::IniFile m_file;
    // The read begun by ReadAhead; until it is joined, only it touches m_file.
    mutable std::thread m_reading;
};

}  // namespace tarvik
