// Saves that the machine refuses: each fails with the errno a user would meet, leaves the
// old file byte for byte, leaves no temporary behind, and the program goes on reading.
// Every case runs in a child process, so a limit, a mount or a changed user stays there,
// and a save that blocked shows as the child's alarm instead of a hung test.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "platform/ini_file.h"
#include "tests/platform/child_process.h"
#include "tests/platform/settings_batch.h"
#include "tests/support/scratch_config.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;
constexpr const char* kOld = "; hand-written\r\n[Filter0]\r\nCaption=&Wide\r\nLowFreq=100\r\n";

// Exit codes of the child beyond any errno: the case could not be set up here, or one of
// the checks the child makes after its save failed.
enum Code {
    kUnavailable = 200,
    kSaveSucceeded,
    kBytesChanged,
    kLitterLeft,
    kReadsChanged,
};

std::string Describe(int code)
{
    switch (code) {
    case kUnavailable: return "the case could not be set up";
    case kSaveSucceeded: return "the save succeeded";
    case kBytesChanged: return "the old file changed";
    case kLitterLeft: return "entries beside the profile changed";
    case kReadsChanged: return "a read after the failure did not give the old value";
    case 128 + SIGALRM: return "the save blocked";
    default: return code < 128 ? std::string("errno ") + std::strerror(code)
                               : "signal " + std::to_string(code - 128);
    }
}

// What a save must not change, as seen before and after it. The lock file may appear.
struct Snapshot {
    std::string bytes;  // the profile's, or a marker when it is not a readable file
    std::set<std::string> entries;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const std::string& profile)
{
    Snapshot s{"<no regular file>", {}};
    // Opened only when regular: opening a FIFO to read would wait for a writer.
    if (fs::is_regular_file(profile)) {
        std::ifstream in(profile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        s.bytes = text.str();
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(profile).parent_path(), ec))
        if (e.path().filename() != fs::path(profile).filename().string() + ".lock")
            s.entries.insert(e.path().filename().string());
    return s;
}

// Saves a confirmed sheet through profile in a child prepared by prepare (which gets a
// fresh directory and returns the profile's path, or empty when the machine cannot make
// the case), and returns the child's code: the save's errno or one of Code.
int SaveInChild(const std::string& dir,
                const std::function<std::string(const std::string&)>& prepare)
{
    return test::ExitCodeOf(test::StartChild([&] {
        const std::string profile = prepare(dir);
        if (profile.empty())
            return int{kUnavailable};
        const Snapshot before = Take(profile);
        IniFile file(profile);
        const int lowFreq = file.ReadInt("Filter0", "LowFreq", -1);
        alarm(20);
        const IoResult r = file.WriteStrings(test::SettingsBatch(1));
        alarm(0);
        if (r.ok)
            return int{kSaveSucceeded};
        const Snapshot after = Take(profile);
        if (after.bytes != before.bytes)
            return int{kBytesChanged};
        if (after.entries != before.entries)
            return int{kLitterLeft};
        if (file.ReadInt("Filter0", "LowFreq", -1) != lowFreq)
            return int{kReadsChanged};
        return r.error;
    }));
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out << text << std::flush);
}

std::string OldProfileIn(const std::string& dir)
{
    const std::string profile = dir + "/tarvik.INI";
    return WriteText(profile, kOld) ? profile : std::string();
}

struct Case {
    const char* what;
    int expected;
    std::function<std::string(const std::string&)> prepare;
};

// skipReason: why a case that cannot be set up may be skipped; none: it must be set up.
void RunCases(std::initializer_list<Case> cases, const char* skipReason = nullptr)
{
    std::string skipped;
    for (const Case& c : cases) {
        test::ScratchConfig config;
        const int code = SaveInChild(config.Dir(), c.prepare);
        // Directories a case made unwritable must not stop the scratch directory's removal.
        for (const auto& e : fs::recursive_directory_iterator(config.Dir()))
            if (e.is_directory() && !e.is_symlink())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        if (code == kUnavailable && skipReason)
            skipped += std::string(skipped.empty() ? "" : ", ") + c.what;
        else
            EXPECT_EQ(code, c.expected) << c.what << ": " << Describe(code);
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped << ": " << skipReason;
}

TEST(IniFileFailures, TheReasonIsReportedAndNothingChanges)
{
    RunCases({
        {"file-size limit", EFBIG,
         [](const std::string& dir) {
             // Ignored as the program ignores it: the limit then fails the write.
             signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{std::strlen(kOld) + 16, std::strlen(kOld) + 16};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? OldProfileIn(dir) : std::string();
         }},
        {"the profile is a directory", EISDIR,
         [](const std::string& dir) {
             const std::string profile = dir + "/tarvik.INI";
             return mkdir(profile.c_str(), 0700) == 0 ? profile : std::string();
         }},
        {"the profile is a FIFO", ENXIO,
         [](const std::string& dir) {
             const std::string profile = dir + "/tarvik.INI";
             return mkfifo(profile.c_str(), 0600) == 0 ? profile : std::string();
         }},
        {"the profile links to a device", ENXIO,
         [](const std::string& dir) {
             const std::string profile = dir + "/tarvik.INI";
             return symlink("/dev/null", profile.c_str()) == 0 ? profile : std::string();
         }},
    });
}

// Root passes any mode: the save is made as an ordinary user owning both.
TEST(IniFileFailures, ADirectoryWithoutWritePermissionRefusesTheSave)
{
    if (const std::string why = test::WhyNoUnprivilegedUser(); !why.empty())
        GTEST_SKIP() << why;
    RunCases({
        {"directory without write permission", EACCES,
         [](const std::string& dir) {
             const std::string sub = dir + "/sub";
             if (mkdir(sub.c_str(), 0700) != 0)
                 return std::string();
             const std::string profile = OldProfileIn(sub);
             using test::kUnprivilegedGroup;
             using test::kUnprivilegedUser;
             if (geteuid() == 0 &&
                 (chmod(dir.c_str(), 0755) != 0 ||
                  chown(sub.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0 ||
                  chown(profile.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0))
                 return std::string();
             if (chmod(sub.c_str(), 0500) != 0 ||
                 (geteuid() == 0 && (setgid(kUnprivilegedGroup) != 0 || setuid(kUnprivilegedUser) != 0)))
                 return std::string();
             return profile;
         }},
    });
}

TEST(IniFileFailures, FullDiskAndReadOnlyFileSystem)
{
    RunCases({
        {"full disk", ENOSPC,
         [](const std::string& dir) {
             const std::string disk = dir + "/disk";
             if (!test::EnterPrivateMounts() || mkdir(disk.c_str(), 0700) != 0 ||
                 mount("tarvik-test", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
                 return std::string();
             const std::string profile = OldProfileIn(disk);
             // Fill every last byte, so the new file cannot take a single block.
             const int fd = open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
             const std::string block(4096, 'f');
             while (write(fd, block.data(), block.size()) > 0) {}
             while (write(fd, "f", 1) > 0) {}
             close(fd);
             return profile;
         }},
        {"read-only file system", EROFS,
         [](const std::string& dir) {
             const std::string profile = OldProfileIn(dir);
             if (!test::EnterPrivateMounts() ||
                 mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                 mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr) != 0)
                 return std::string();
             return profile;
         }},
    },
             "this machine allows no private mount namespace");
}

TEST(IniFileFailures, AnUnsafeWriteRefusesTheWholeBatchBeforeTouchingAnything)
{
    test::ScratchConfig config;
    std::vector<IniWrite> writes = test::SettingsBatch(1);
    writes.insert(writes.begin() + 9, {"Serial", "Port", "1\r\n[Evil]"});
    for (const bool exists : {false, true}) {
        if (exists)
            config.WriteFile("tarvik.INI", kOld);
        const Snapshot before = Take(config.PathOf("tarvik.INI"));
        IniFile file(config.PathOf("tarvik.INI"));
        const IoResult r = file.WriteStrings(writes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, EINVAL);
        EXPECT_EQ(Take(config.PathOf("tarvik.INI")), before) << "file exists: " << exists;
        EXPECT_FALSE(config.Exists("tarvik.INI.lock")) << "file exists: " << exists;
    }
}

}  // namespace
}  // namespace tarvik::platform
