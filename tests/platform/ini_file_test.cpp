// The profile file on disk: bytes kept, where it lives, links, permissions, and writes
// that cannot be made.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/utf16_text.h"
#include "tests/platform/child_process.h"
#include "tests/platform/settings_batch.h"
#include "tests/support/scratch_config.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;
constexpr const char* kName = "tarvik.INI";

// Every entry of dir, so a test can see that nothing was left behind or created.
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.insert(e.path().filename().string());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(IniFile, WritesKeepEveryOtherByteOfTheFile)
{
    test::ScratchConfig config;
    const std::string before =
        "\xEF\xBB\xBF; settings\r\n[Serial]\r\n  port = 1 \r\n;Port=3\r\n\r\n"
        "[Devices]\r\nCOM1=/dev/ttyUSB0\r\n\r\n[Filter0]\r\nCaption=&Wide";
    config.WriteFile(kName, before);
    IniFile file(config.PathOf(kName));
    EXPECT_TRUE(file.WriteString("Serial", "Port", "2").ok);
    EXPECT_TRUE(file.WriteString("Serial", "BaudRate", "5").ok);
    EXPECT_TRUE(file.WriteString("Filter0", "LowFreq", "100").ok);
    EXPECT_TRUE(file.WriteString("Options", "Topmost", "1").ok);
    EXPECT_EQ(config.ReadFile(kName),
              "\xEF\xBB\xBF; settings\r\n[Serial]\r\n  port = 2\r\n;Port=3\r\nBaudRate=5\r\n\r\n"
              "[Devices]\r\nCOM1=/dev/ttyUSB0\r\n\r\n[Filter0]\r\nCaption=&Wide\r\nLowFreq=100"
              "\r\n\r\n[Options]\r\nTopmost=1\r\n");
    EXPECT_EQ(file.ReadInt("serial", "PORT", 0), 2);
    EXPECT_EQ(file.ReadString("Devices", "com1", ""), "/dev/ttyUSB0");
}

// What the kernel reports of a directory while the object lives: files created in it
// ("create:<name>") and renamed into it ("moved:<name>"), in order.
class DirectoryEvents {
public:
    explicit DirectoryEvents(const std::string& dir) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(m_fd, dir.c_str(), IN_CREATE | IN_MOVED_TO), 0) << dir;
    }
    ~DirectoryEvents() { close(m_fd); }
    DirectoryEvents(const DirectoryEvents&) = delete;
    DirectoryEvents& operator=(const DirectoryEvents&) = delete;

    // The events since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        alignas(inotify_event) char buf[8192];
        ssize_t n;
        while ((n = read(m_fd, buf, sizeof buf)) > 0)
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                events.push_back(std::string(e->mask & IN_CREATE ? "create:" : "moved:") +
                                 e->name);
                p += sizeof(inotify_event) + e->len;
            }
        return events;
    }

private:
    int m_fd;
};

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(IniFile, ABatchIsOneRewriteInOrderAndAnUnchangedOneTouchesNothing)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    const std::string before = "[Devices]\nCOM1=/dev/ttyUSB0\n";
    config.WriteFile(kName, before);
    IniFile file(path);
    EXPECT_EQ(file.ReadInt("Serial", "Port", -1), -1);  // the cache holds the old file
    const ino_t oldInode = StatOf(path).st_ino;

    DirectoryEvents events(config.Dir());
    const std::vector<IniWrite> batch = test::SettingsBatch(4);
    ASSERT_TRUE(file.WriteStrings(batch).ok);
    std::vector<std::string> seen = events.Take();
    std::erase(seen, "create:tarvik.INI.lock");
    ASSERT_EQ(seen.size(), 2u) << "one temporary file and one rename";
    EXPECT_TRUE(seen[0].starts_with("create:.tarvik.INI.tmp-" + std::to_string(getpid()) + "-"))
        << seen[0];
    EXPECT_EQ(seen[1], "moved:tarvik.INI");
    EXPECT_NE(StatOf(path).st_ino, oldInode);

    // The old bytes first, then every key in the order of the batch.
    const std::string text = config.ReadFile(kName);
    EXPECT_TRUE(text.starts_with(before + "\n[Filter0]\n")) << text;
    std::size_t at = 0;
    for (const IniWrite& w : batch) {
        at = text.find("\n" + w.key + "=" + w.value + "\n", at);
        ASSERT_NE(at, std::string::npos) << w.section << "/" << w.key << " in order";
        EXPECT_EQ(file.ReadString(w.section, w.key, "<absent>"), w.value) << w.key;
    }

    // The same batch again changes no byte: no file is made or renamed, inode and mtime stay.
    const struct stat written = StatOf(path);
    ASSERT_TRUE(file.WriteStrings(batch).ok);
    EXPECT_EQ(events.Take(), std::vector<std::string>{});
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, written.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, written.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
    EXPECT_EQ(config.ReadFile(kName), text);

    // An empty batch makes no file where there is none.
    EXPECT_TRUE(IniFile(config.PathOf("new.INI")).WriteStrings({}).ok);
    EXPECT_EQ(events.Take(), std::vector<std::string>{});
}

// A profile a Windows editor saved as "Unicode": its settings read, and a save stays
// UTF-16LE (no 8-bit line is added to it), read back by another object as written.
TEST(IniFile, AUtf16LeProfileIsReadAndSavedInUtf16Le)
{
    test::ScratchConfig config;
    const auto utf16 = [](std::string_view ascii) {
        std::string out(kUtf16LeBom);
        for (const char c : ascii)
            out.append({c, '\0'});
        return out;
    };
    const std::string before = utf16("[Serial]\r\nPort=2\r\n[Filter0]\r\nLowFreq=0x3E8\r\n");
    config.WriteFile(kName, before);
    IniFile file(config.PathOf(kName));
    EXPECT_EQ(file.ReadInt("Serial", "Port", 0), 2);
    EXPECT_EQ(file.ReadInt("Filter0", "LowFreq", 100), 1000);

    const std::vector<IniWrite> unchanged{{"Serial", "Port", "2"}};
    ASSERT_TRUE(file.WriteStrings(unchanged).ok);
    EXPECT_EQ(config.ReadFile(kName), before);
    const std::vector<IniWrite> batch{{"Serial", "Port", "3"}, {"Options", "Topmost", "1"}};
    ASSERT_TRUE(file.WriteStrings(batch).ok);
    EXPECT_EQ(config.ReadFile(kName),
              utf16("[Serial]\r\nPort=3\r\n[Filter0]\r\nLowFreq=0x3E8\r\n\r\n[Options]\r\nTopmost=1\r\n"));
    IniFile other(config.PathOf(kName));
    EXPECT_EQ(other.ReadInt("Serial", "Port", 0), 3);
    EXPECT_EQ(other.ReadInt("Options", "Topmost", 0), 1);
}

TEST(IniFile, ReadsFollowTheWritesOfThisAndOtherObjects)
{
    test::ScratchConfig config;
    IniFile mine(config.PathOf(kName));
    IniFile other(config.PathOf(kName));
    for (int round = 1; round <= 3; ++round) {
        // Each object has read the file as it was before the other one's batch.
        EXPECT_EQ(mine.ReadInt("Options", "Topmost", -1), round == 1 ? -1 : round - 1);
        EXPECT_EQ(other.ReadInt("Options", "Topmost", -1), round == 1 ? -1 : round - 1);
        IniFile& writer = round % 2 ? mine : other;
        ASSERT_TRUE(writer.WriteStrings(test::SettingsBatch(round)).ok);
        for (IniFile* reader : {&mine, &other})
            for (const IniWrite& w : test::SettingsBatch(round))
                EXPECT_EQ(reader->ReadString(w.section, w.key, "<absent>"), w.value)
                    << "round " << round << ": " << w.key;
    }
}

// The file opened for reading since the watch began, counted by the kernel.
int OpensSince(int watchFd)
{
    int opens = 0;
    alignas(inotify_event) char buf[4096];
    ssize_t n;
    while ((n = read(watchFd, buf, sizeof buf)) > 0)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            opens += (e->mask & IN_OPEN) != 0;
            p += sizeof(inotify_event) + e->len;
        }
    return opens;
}

// Another writer's change: the profile's "Port=1" made "Port=3" in place, so the file keeps
// its inode and its size.
bool PortOneBecomesThreeInPlace(const test::ScratchConfig& config)
{
    std::string text = config.ReadFile(kName);
    const std::size_t at = text.find("Port=1");
    if (at == std::string::npos)
        return false;
    text[at + 5] = '3';
    const int fd = open(config.PathOf(kName).c_str(), O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
        close(fd);
    return written;
}

TEST(IniFile, WhatThisObjectWroteIsNotReadBackAndAChangeRightAfterItIsSeen)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    IniFile file(path);
    ASSERT_TRUE(file.WriteStrings(test::SettingsBatch(1)).ok);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
    // Within the coarse clock's tick of the write, as the reopen after the sheet's OK is.
    for (const IniWrite& w : test::SettingsBatch(1))
        EXPECT_EQ(file.ReadString(w.section, w.key, "<absent>"), w.value) << w.key;
    EXPECT_EQ(OpensSince(watch), 0) << "the file just written was read back";

    // Someone else changes it in place at once, keeping its size: the next read sees it.
    ASSERT_TRUE(PortOneBecomesThreeInPlace(config));
    OpensSince(watch);
    EXPECT_EQ(file.ReadInt("Serial", "Port", -1), 3);
    EXPECT_EQ(OpensSince(watch), 1);
    close(watch);
}

// A save starts from the version it holds only while the file is that version: a change
// made in place right after this object's own write, of the same size, is kept by the
// next save, which never read it.
TEST(IniFile, ASaveKeepsAnInPlaceChangeMadeRightAfterThisObjectsWrite)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    IniFile file(path);
    ASSERT_TRUE(file.WriteStrings(test::SettingsBatch(1)).ok);
    ASSERT_TRUE(PortOneBecomesThreeInPlace(config));

    ASSERT_TRUE(file.WriteString("Options", "Topmost", "7").ok);
    IniFile fresh(path);
    EXPECT_EQ(fresh.ReadInt("Serial", "Port", -1), 3) << config.ReadFile(kName);
    EXPECT_EQ(fresh.ReadInt("Options", "Topmost", -1), 7);
}

TEST(IniFile, ReadingCreatesNothing)
{
    test::ScratchConfig config;
    const std::string missingDir = config.PathOf("not/yet");
    setenv("XDG_CONFIG_HOME", missingDir.c_str(), 1);
    IniFile file(ProfilePath(kName));
    EXPECT_EQ(file.ReadInt("Serial", "Port", 4), 4);
    EXPECT_EQ(file.ReadString("Filter0", "Caption", "&Wide"), "&Wide");
    EXPECT_FALSE(fs::exists(config.PathOf("not")));
    EXPECT_TRUE(Entries(config.Dir()).empty());
}

// Something other than a regular file in the profile's place (a FIFO would block the
// program at start, a link to /dev/zero would read for ever) reads as no profile.
TEST(IniFile, ANonRegularFileReadsAsNoProfileWithoutBlocking)
{
    test::ScratchConfig config;
    const std::string fifo = config.PathOf("fifo.INI");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = config.PathOf("zero.INI");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    for (const std::string& path : {fifo, zero}) {
        IniFile file(path);
        EXPECT_EQ(file.ReadInt("Serial", "Port", 4), 4) << path;
        EXPECT_EQ(file.ReadString("Filter0", "Caption", "&Wide"), "&Wide") << path;
        EXPECT_FALSE(file.WriteString("Serial", "Port", "1").ok) << path;
    }
}

TEST(IniFile, FirstWriteCreatesThePrivateDirectory)
{
    test::ScratchConfig config;
    setenv("XDG_CONFIG_HOME", config.PathOf("a/b").c_str(), 1);
    IniFile file(ProfilePath(kName));
    ASSERT_TRUE(file.WriteString("Serial", "Port", "1").ok);
    for (const char* dir : {"a", "a/b", "a/b/tarvik"})
        EXPECT_EQ(ModeOf(config.PathOf(dir)), 0700u) << dir;
    EXPECT_EQ(Entries(config.PathOf("a/b")), std::set<std::string>{"tarvik"});
    EXPECT_EQ(Entries(config.PathOf("a/b/tarvik")), (std::set<std::string>{kName, "tarvik.INI.lock"}));
}

TEST(IniFile, PermissionsAreKeptAndANewFileFollowsTheUmask)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    const mode_t oldMask = umask(027);
    IniFile file(path);
    EXPECT_TRUE(file.WriteString("S", "A", "1").ok);
    EXPECT_EQ(ModeOf(path), 0640u);
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    EXPECT_TRUE(file.WriteString("S", "A", "2").ok);
    EXPECT_EQ(ModeOf(path), 0604u);
    umask(oldMask);
}

TEST(IniFile, ALinkedProfileStaysALinkAndItsTargetChanges)
{
    test::ScratchConfig config;
    fs::create_directory(config.PathOf("real"));
    config.WriteFile("real/shared.ini", "[Serial]\nPort=1\n");
    fs::create_symlink("real/shared.ini", config.PathOf(kName));
    IniFile file(config.PathOf(kName));
    EXPECT_TRUE(file.WriteString("Serial", "Port", "3").ok);
    EXPECT_TRUE(fs::is_symlink(config.PathOf(kName)));
    EXPECT_EQ(config.ReadFile("real/shared.ini"), "[Serial]\nPort=3\n");
    EXPECT_EQ(file.ReadInt("Serial", "Port", 0), 3);
    // Lock and temporary file belong beside the target, not the link.
    EXPECT_EQ(Entries(config.Dir()), (std::set<std::string>{kName, "real"}));
    EXPECT_EQ(Entries(config.PathOf("real")),
              (std::set<std::string>{"shared.ini", "shared.ini.lock"}));
}

// Links in a chain, the first of them the profile: absolute targets all in one
// directory, or relative ones that hop between two directories.
std::string MakeChain(const test::ScratchConfig& config, int links, bool relative)
{
    fs::create_directories(config.PathOf("a"));
    fs::create_directories(config.PathOf("b/c"));
    const auto dirOf = [&](int i) { return relative ? (i % 2 ? "b/c/" : "a/") : ""; };
    const auto nameOf = [&](int i) { return dirOf(i) + ("l" + std::to_string(i)); };
    for (int i = 0; i < links; ++i) {
        const std::string next = i + 1 == links ? "real/shared.ini" : nameOf(i + 1);
        const std::string up = !relative ? "" : i % 2 ? "../../" : "../";
        fs::create_symlink(relative ? up + next : config.PathOf(next), config.PathOf(nameOf(i)));
    }
    return config.PathOf(nameOf(0));
}

TEST(IniFile, SavesFollowLinkChainsUpToTheKernelsLimit)
{
    const struct {
        int links;
        bool relative;
        int error;  // 0: saved through the chain
    } cases[] = {{40, false, 0}, {40, true, 0}, {41, false, ELOOP}, {41, true, ELOOP}};
    for (const auto& c : cases) {
        const std::string what =
            std::to_string(c.links) + (c.relative ? " relative" : " absolute") + " links";
        test::ScratchConfig config;
        fs::create_directory(config.PathOf("real"));
        const std::string before = "[Serial]\nPort=1\n";
        config.WriteFile("real/shared.ini", before);
        IniFile file(MakeChain(config, c.links, c.relative));
        std::set<std::string> entries;
        for (const auto& e : fs::recursive_directory_iterator(config.Dir()))
            entries.insert(e.path().string());

        const IoResult r = file.WriteString("Serial", "Port", "3");
        EXPECT_EQ(r.ok ? 0 : r.error, c.error) << what;
        EXPECT_EQ(config.ReadFile("real/shared.ini"), c.error ? before : "[Serial]\nPort=3\n")
            << what;
        // The reads go through the same chain: the kernel follows 40 links and no more.
        EXPECT_EQ(file.ReadInt("Serial", "Port", -1), c.error ? -1 : 3) << what;
        // Every link stays a link; only the lock file is new, beside the target.
        for (const std::string& e : entries) {
            const bool expected = fs::is_symlink(e) || e.ends_with("shared.ini") ||
                                  fs::is_directory(fs::symlink_status(e));
            EXPECT_TRUE(expected) << what << ": " << e;
        }
        if (!c.error)
            entries.insert(config.PathOf("real/shared.ini.lock"));
        std::set<std::string> now;
        for (const auto& e : fs::recursive_directory_iterator(config.Dir()))
            now.insert(e.path().string());
        EXPECT_EQ(now, entries) << what;
    }
}

TEST(IniFile, WritesThatCannotBeMadeFailAndChangeNothing)
{
    // These fail for root too, which ignores directory permissions.
    struct Case {
        const char* what;
        void (*setup)(const test::ScratchConfig&);
        std::string profile;
    };
    const Case cases[] = {
        {"the configuration directory is a file",
         [](const test::ScratchConfig& c) { c.WriteFile("cfg", "not a directory"); },
         "cfg/tarvik.INI"},
        {"the profile is a directory",
         [](const test::ScratchConfig& c) { fs::create_directory(c.PathOf("tarvik.INI")); },
         "tarvik.INI"},
        {"the link's target lies below a file",
         [](const test::ScratchConfig& c) {
             c.WriteFile("plain", "x");
             fs::create_symlink("plain/target.ini", c.PathOf("tarvik.INI"));
         },
         "tarvik.INI"},
    };
    for (const Case& c : cases) {
        test::ScratchConfig config;
        c.setup(config);
        const std::set<std::string> before = Entries(config.Dir());
        IniFile file(config.PathOf(c.profile));
        const IoResult r = file.WriteString("Serial", "Port", "1");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error, 0) << c.what;
        EXPECT_EQ(Entries(config.Dir()), before) << c.what;
        EXPECT_EQ(file.ReadInt("Serial", "Port", 7), 7) << c.what;
    }
}

TEST(IniFile, ReadOnlyProfileOrDirectoryIsNotWritten)
{
    if (const std::string why = test::WhyNoUnprivilegedUser(); !why.empty())
        GTEST_SKIP() << why;
    test::ScratchConfig config;
    const std::string before = "[Serial]\nPort=1\n";
    config.WriteFile(kName, before);
    // As a user, whom permissions hold: root may write whatever they say.
    ASSERT_TRUE(test::HandOver(config.Dir()));
    const int code = test::RunUnprivileged([&] {
        IniFile file(config.PathOf(kName));
        if (chmod(config.PathOf(kName).c_str(), 0444) != 0 || file.WriteString("Serial", "Port", "2").ok)
            return 1;
        if (chmod(config.PathOf(kName).c_str(), 0644) != 0 || chmod(config.Dir().c_str(), 0555) != 0 ||
            file.WriteString("Serial", "Port", "2").ok)
            return 2;
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: a read-only profile was written, 2: one in a read-only directory";
    chmod(config.Dir().c_str(), 0700);
    EXPECT_EQ(config.ReadFile(kName), before);
}

}  // namespace
}  // namespace tarvik::platform
