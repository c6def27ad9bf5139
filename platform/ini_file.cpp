#include "platform/ini_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/file_lock.h"

namespace tarvik::platform {
namespace {

// Below this a file's buffer comes from memory the process has already.
constexpr std::size_t kPopulateFrom = std::size_t{1} << 18;

// The whole file, reserved from its status so a large profile grows no buffer, and never
// zero-filled first: the bytes come through a small buffer that stays in the cache. A
// file that grows meanwhile is read to its end all the same.
IoResult ReadAll(int fd, const struct stat& st, std::string& out)
{
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    // A large buffer is fresh memory from the kernel: one call provides all of its pages,
    // where touching them one by one would trap once a page. Only a hint; a kernel
    // without it provides them as they are touched.
    if (const auto size = static_cast<std::size_t>(st.st_size); size >= kPopulateFrom) {
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(out.data()) + page - 1) & ~(page - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(out.data()) + size) & ~(page - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? IoResult{} : IoResult{false, errno};
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

// The whole file, or exists == false when there is none. Only a regular file counts as a
// profile: a FIFO would block the open or the read for good and a device such as
// /dev/zero never ends, so anything else reads as no file (every read its default).
IoResult ReadFileAt(const std::string& path, std::string& text, bool& exists, struct stat& st)
{
    exists = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? IoResult{} : IoResult{false, errno};
    IoResult r{};
    if (fstat(fd, &st) != 0)
        r = {false, errno};
    else if (S_ISREG(st.st_mode)) {
        exists = true;
        r = ReadAll(fd, st, text);
    }
    close(fd);
    return r;
}

// File times come from the kernel's coarse clock. While that clock has not yet moved
// past a file's mtime, another write may land with the very same mtime.
bool MayChangeUnseen(const struct stat& st)
{
    timespec now{}, res{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    clock_getres(CLOCK_REALTIME_COARSE, &res);
    const auto ns = [](long sec, long nsec) { return sec * 1000000000LL + nsec; };
    return ns(now.tv_sec, now.tv_nsec) - ns(st.st_mtim.tv_sec, st.st_mtim.tv_nsec) <=
           ns(res.tv_sec, res.tv_nsec);
}

// Anything but a regular file in the profile's place is refused: a directory as such,
// the rest (FIFO, socket, device) as no file that can be written without blocking.
IoResult RefuseNonRegular(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return {};
    return {false, S_ISDIR(st.st_mode) ? EISDIR : ENXIO};
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

IniFile::Identity IniFile::IdentityOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void IniFile::Remember(std::string text, const struct stat& st, bool stampedByUs)
{
    if (!m_identity || text != m_doc.Bytes())
        m_doc = ini::Document(std::move(text));
    m_identity = IdentityOf(st);
    m_racy = !stampedByUs && MayChangeUnseen(st);
    m_loaded = true;
}

const ini::Document& IniFile::Current()
{
    // One stat per read: a parse happens only when the file is another one than last
    // time, so a read costs the same for a large profile as for a small one.
    struct stat st {};
    if (m_path.empty() || stat(m_path.c_str(), &st) != 0) {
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
    if (const IoResult r = ReadFileAt(m_path, text, exists, st); r.ok && exists) {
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
    if (struct stat st {}; stat(target.c_str(), &st) == 0) {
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
    struct stat st {};
    const bool cached = m_loaded && !m_racy && m_identity && stat(target.c_str(), &st) == 0 &&
                        S_ISREG(st.st_mode) && *m_identity == IdentityOf(st);
    if (cached) {
        exists = true;
    } else if (IoResult r = ReadFileAt(target, text, exists, st); !r.ok) {
        return r;
    }
    // Something opened but not read: it became a non-regular file since the check above.
    if (!exists && st.st_mode != 0) {
        if (IoResult r = RefuseNonRegular(st); !r.ok)
            return r;
    }
    // A profile the user made read-only stays unchanged, as it would with a write in
    // place; replacing it by rename would otherwise ignore its permissions.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return {false, errno};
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
    timespec stamp{};
    clock_gettime(CLOCK_REALTIME, &stamp);
    struct stat written {};
    if (IoResult r = ReplaceFile(target, *updated,
                                 exists ? static_cast<int>(st.st_mode & 07777) : -1, &written, &stamp);
        !r.ok)
        return r;
    Remember(std::move(*updated), written,
             written.st_mtim.tv_sec == stamp.tv_sec && written.st_mtim.tv_nsec == stamp.tv_nsec);
    return {};
}

}  // namespace tarvik::platform
