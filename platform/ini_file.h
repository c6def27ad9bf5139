#pragma once
// The INI dialect on a file: reads served from a parsed copy that is refreshed only
// when the file changes, writes that lock, re-read and replace the file whole.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/atomic_file.h"
#include "platform/ini_text.h"

namespace tarvik::platform {

struct IniWrite {
    std::string section, key, value;
};

class IniFile {
public:
    // path: the profile's full path; empty means there is nowhere to keep it (reads give
    // the defaults, writes fail).
    explicit IniFile(std::string path = {});

    const std::string& Path() const { return m_path; }

    // As ini::ReadInt / ini::ReadText on the file's current content. A missing or
    // unreadable file reads as empty. Reading creates nothing.
    int ReadInt(std::string_view section, std::string_view key, int nDefault);
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def);

    // Stores value under section/key. Holds "<file>.lock" across read-modify-write so
    // concurrent writers lose nothing; on failure the file is left exactly as it was.
    // Unsafe names or values (see ini::CheckWrite) fail with EINVAL.
    IoResult WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The writes in order; stops at the first that fails.
    IoResult WriteStrings(std::span<const IniWrite> writes);

private:
    // What tells a file's versions apart without reading it.
    struct Identity {
        dev_t dev;
        ino_t ino;
        off_t size;
        long mtimeSec;
        long mtimeNsec;
        bool operator==(const Identity&) const = default;
    };
    const ini::Document& Current();

    std::string m_path;
    bool m_loaded = false;
    std::optional<Identity> m_identity;  // of the file m_doc was parsed from; none: no file
    // The file was read so soon after its last change that a rewrite of the same size
    // could still get the same mtime: confirm the content on the next read.
    bool m_racy = false;
    ini::Document m_doc;
};

}  // namespace tarvik::platform
