#pragma once
// The INI dialect on a file: reads served from a parsed copy that is refreshed only
// when the file changes, writes that lock, re-read and replace the file whole.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file_status.h"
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

    // The file's current content, parsed: one look at the file for a run of reads, and no
    // writer comes between them. Valid until the next call on this object. A missing or
    // unreadable file reads as empty. Reading creates nothing.
    const ini::Document& Current();
    // As ini::ReadInt / ini::ReadText on Current().
    int ReadInt(std::string_view section, std::string_view key, int nDefault);
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def);

    // Stores value under section/key: the one-write batch of WriteStrings.
    IoResult WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Applies the writes in order to the current content and replaces the file once,
    // durably (lock "<file>.lock", re-read under the lock, write beside, fsync, rename,
    // fsync the directory), so concurrent writers lose nothing. All or nothing: on
    // failure the file is exactly as it was and the result carries the errno of the step
    // that failed. When no byte would change the file is left untouched. An unsafe write
    // (ini::CheckWrite) refuses the whole batch with EINVAL before anything is touched.
    // Some errors a user meets: ENOSPC or EFBIG (full disk, file-size limit, or a file
    // over ini::Document::kMaxIndexed bytes, which reads as empty), EROFS,
    // EACCES, EISDIR (a directory in the profile's place), ELOOP (more than
    // kMaxLinkHops links), and ENXIO for a FIFO, socket or device in its place, which
    // is never opened for writing: that is the kernel's own answer to a non-blocking
    // write-open of a FIFO nobody reads.
    IoResult WriteStrings(std::span<const IniWrite> writes);

private:
    // What tells a file's versions apart without reading it.
    struct Identity {
        std::uint64_t volume;
        std::uint64_t fileId;
        std::uint64_t size;
        FileTime mtime;
        bool operator==(const Identity&) const = default;
    };
    static Identity IdentityOf(const FileStatus& st);
    // Makes the cache the given content of the file whose status is st. stampedByUs: the
    // file is the one this object just wrote, with a modification time of its own.
    void Remember(std::string text, const FileStatus& st, bool stampedByUs = false);

    std::string m_path;
    bool m_loaded = false;
    std::optional<Identity> m_identity;  // of the file m_doc was parsed from; none: no file
    // The file was read so soon after its last change that a rewrite of the same size
    // could still get the same mtime: confirm the content on the next read. Not so for
    // a file this object wrote and stamped with the fine clock: any other change gets
    // the kernel's coarse time, which differs from that stamp.
    bool m_racy = false;
    ini::Document m_doc;
};

}  // namespace tarvik::platform
