#include "platform/ini_file.h"

#include <cerrno>
#include <vector>

#include "platform/file_lock.h"
#include "platform/file_read.h"

namespace tarvik::platform {
namespace {

// Anything but a regular file in the profile's place is refused: a directory as such,
// the rest (FIFO, socket, device) as no file that can be written without blocking.
IoResult RefuseNonRegular(const FileStatus& st)
{
    if (st.kind == FileKind::Regular)
        return {};
    return {false, st.kind == FileKind::Directory ? EISDIR : ENXIO};
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

IniFile::Identity IniFile::IdentityOf(const FileStatus& st)
{
    return {st.volume, st.fileId, st.size, st.mtime};
}

void IniFile::Remember(std::string text, const FileStatus& st, bool stampedByUs)
{
    if (!m_identity || text != m_doc.Bytes())
        m_doc = ini::Document(std::move(text));
    m_identity = IdentityOf(st);
    m_racy = !stampedByUs && MayChangeUnseen(st.mtime);
    m_loaded = true;
}

const ini::Document& IniFile::Current()
{
    // One stat per read: a parse happens only when the file is another one than last
    // time, so a read costs the same for a large profile as for a small one.
    FileStatus st;
    if (m_path.empty() || !FileStatusOf(m_path, st).ok) {
        if (!m_loaded || m_identity) {
            m_doc = ini::Document();
            m_identity.reset();
            m_racy = false;
            m_loaded = true;
        }
        return m_doc;
    }
    if (m_loaded && !m_racy && m_identity == IdentityOf(st))
        return m_doc;
    // The identity stored is the one of the file actually read, which may be newer
    // than the one just seen if a writer replaced it in between.
    std::string text;
    bool exists = false;
    if (const IoResult r = ReadRegularFile(m_path, text, exists, st); r.ok && exists) {
        Remember(std::move(text), st);
    } else {
        m_doc = ini::Document();
        m_identity.reset();
        m_racy = false;
        m_loaded = true;
    }
    return m_doc;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int nDefault)
{
    return ini::ReadInt(Current(), section, key, nDefault);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def)
{
    return ini::ReadText(Current(), section, key, def);
}

IoResult IniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    const IniWrite write{std::string(section), std::string(key), std::string(value)};
    return WriteStrings(std::span(&write, 1));
}

IoResult IniFile::WriteStrings(std::span<const IniWrite> writes)
{
    std::vector<ini::Write> edits;
    edits.reserve(writes.size());
    for (const IniWrite& w : writes) {
        if (ini::CheckWrite(w.section, w.key, w.value) != ini::WriteRefusal::None)
            return {false, EINVAL};
        edits.push_back({w.section, w.key, w.value});
    }
    if (edits.empty())
        return {};  // nothing to change, and no file to make
    if (m_path.empty())
        return {false, ENOENT};
    // A profile that is a link stays one: its target is what gets replaced, and the
    // lock and the temporary file live beside the target.
    std::string target;
    if (IoResult r = ResolveLinks(m_path, target); !r.ok)
        return r;
    // Checked before the lock file is made, so a refused write leaves nothing behind.
    if (FileStatus st; FileStatusOf(target, st).ok) {
        if (IoResult r = RefuseNonRegular(st); !r.ok)
            return r;
    }
    if (IoResult r = MakeDirs(ParentDir(target)); !r.ok)
        return r;
    const FileLock lock(target + ".lock");
    if (!lock.Held())
        return {false, lock.Error()};

    // Under the lock the file is read again unless it is the very version the cache holds
    // (the same test every read makes): another process may have written since, and its
    // keys must survive this write.
    std::string text;
    bool exists = false;
    FileStatus st;
    const bool cached = m_loaded && !m_racy && m_identity && FileStatusOf(target, st).ok &&
                        st.kind == FileKind::Regular && *m_identity == IdentityOf(st);
    if (cached) {
        exists = true;
    } else if (IoResult r = ReadRegularFile(target, text, exists, st); !r.ok) {
        return r;
    }
    // Something opened but not read: it became a non-regular file since the check above.
    if (!exists && st.kind != FileKind::None) {
        if (IoResult r = RefuseNonRegular(st); !r.ok)
            return r;
    }
    // A profile the user made read-only stays unchanged, as it would with a write in
    // place; replacing it by rename would otherwise ignore its permissions.
    if (exists) {
        if (IoResult r = CheckWritable(target); !r.ok)
            return r;
    }
    // Under the lock no other writer is between its temporary file and its rename, so
    // what is left beside the target is litter of writers that died there.
    RemoveStaleTemps(target);
    // A text too long to index reads as empty; a write into it would repeat its keys.
    if ((cached ? m_doc.Bytes().size() : text.size()) > ini::Document::kMaxIndexed)
        return {false, EFBIG};
    const ini::Document read = cached ? ini::Document() : ini::Document(std::move(text));
    const ini::Document& doc = cached ? m_doc : read;
    std::optional<std::string> updated = ini::ApplyWrites(doc, edits);
    if (exists && *updated == doc.Bytes()) {
        if (!cached)
            Remember(std::string(doc.Bytes()), st);
        return {};
    }
    // The writer knows what it wrote: stamped with the fine clock, the new file needs no
    // reading back to be told apart from a change by anyone else, as long as the file
    // system kept the stamp whole.
    const FileTime stamp = FineNow();
    FileStatus written;
    if (IoResult r = ReplaceFile(target, *updated, exists ? static_cast<int>(st.mode & 07777) : -1,
                                 &written, &stamp);
        !r.ok)
        return r;
    Remember(std::move(*updated), written, written.mtime == stamp);
    return {};
}

}  // namespace tarvik::platform
