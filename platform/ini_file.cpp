#include "platform/ini_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/file_lock.h"

namespace tarvik::platform {
namespace {

IoResult ReadAll(int fd, std::string& out)
{
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {false, errno};
        }
        if (n == 0)
            return {};
        out.append(buf, static_cast<std::size_t>(n));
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
        r = ReadAll(fd, text);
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

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

const ini::Document& IniFile::Current()
{
    // One stat per read: a parse happens only when the file is another one than last
    // time, so a read costs the same for a large profile as for a small one.
    const auto identityOf = [](const struct stat& st) {
        return Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    };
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
    if (m_loaded && !m_racy && m_identity == identityOf(st))
        return m_doc;
    // The identity stored is the one of the file actually read, which may be newer
    // than the one just seen if a writer replaced it in between.
    std::string text;
    bool exists = false;
    const IoResult r = ReadFileAt(m_path, text, exists, st);
    m_loaded = true;
    if (r.ok && exists) {
        if (!m_identity || text != m_doc.Text())
            m_doc = ini::Document(std::move(text));
        m_identity = identityOf(st);
        m_racy = MayChangeUnseen(st);
    } else {
        m_doc = ini::Document();
        m_identity.reset();
        m_racy = false;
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
    if (ini::CheckWrite(section, key, value) != ini::WriteRefusal::None)
        return {false, EINVAL};
    if (m_path.empty())
        return {false, ENOENT};
    // A profile that is a link stays one: its target is what gets replaced, and the
    // lock and the temporary file live beside the target.
    const std::string target = ResolveLinks(m_path);
    // Only a regular file is replaced; anything else in its place is left alone.
    if (struct stat st {}; stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return {false, S_ISDIR(st.st_mode) ? EISDIR : EINVAL};
    if (IoResult r = MakeDirs(ParentDir(target)); !r.ok)
        return r;
    const FileLock lock(target + ".lock");
    if (!lock.Held())
        return {false, lock.Error()};

    // Read again under the lock whatever the cache holds: another process may have
    // written since, and its keys must survive this write.
    std::string text;
    bool exists = false;
    struct stat st {};
    if (IoResult r = ReadFileAt(target, text, exists, st); !r.ok)
        return r;
    // A profile the user made read-only stays unchanged, as it would with a write in
    // place; replacing it by rename would otherwise ignore its permissions.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return {false, errno};
    const ini::Document doc(std::move(text));
    const std::optional<std::string> updated = ini::ApplyWrite(doc, section, key, value);
    if (exists && *updated == doc.Text())
        return {};
    return ReplaceFile(target, *updated, exists ? static_cast<int>(st.st_mode & 07777) : -1);
}

IoResult IniFile::WriteStrings(std::span<const IniWrite> writes)
{
    for (const IniWrite& w : writes)
        if (IoResult r = WriteString(w.section, w.key, w.value); !r.ok)
            return r;
    return {};
}

}  // namespace tarvik::platform
