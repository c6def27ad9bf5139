// Names built from the executable's path, and where the configuration directory is.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "tests/platform/child_process.h"
#include "tests/support/scratch_config.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;

// The names are cut from the string alone. Folders end at the last slash, backslash or drive
// colon, so "A:TARVIK.EXE" gives "TARVIK". Then the last extension goes: "tarvik.real.bin" keeps
// "tarvik.real". A dot in a folder name is no extension, and neither is a leading dot, so
// ".tarvik" stays whole.
TEST(AppPaths, ProfileAndApplicationNamesFromThePath)
{
    // 316 characters, with a single folder name of 300: a length limit in the name functions would
    // show here as a cut or empty name.
    const std::string deep = "/opt/" + std::string(300, 'd') + "/bin/tarvik";
    const struct {
        std::string path;
        const char* app;
        const char* profile;
    } cases[] = {
        {"/usr/bin/tarvik", "tarvik", "tarvik.INI"},
        {"C:\\TARVIK\\Tarvik.EXE", "Tarvik", "Tarvik.INI"},
        {"A:TARVIK.EXE", "TARVIK", "TARVIK.INI"},
        {"/home/op/.local/bin/tarvik", "tarvik", "tarvik.INI"},
        {"/opt/tarvik-1.0/tarvik", "tarvik", "tarvik.INI"},
        {"/opt/bin/tarvik.real.bin", "tarvik.real", "tarvik.real.INI"},
        {"C:\\Program Files\\Tarvik.v2/Tarvik", "Tarvik", "Tarvik.INI"},
        {"tarvik", "tarvik", "tarvik.INI"},
        {"/usr/local/bin/.tarvik", ".tarvik", ".tarvik.INI"},
        {deep, "tarvik", "tarvik.INI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppNameFor(c.path), c.app) << c.path;
        EXPECT_EQ(ProfileNameFor(c.path), c.profile) << c.path;
    }
}

// The expected name is that of the test binary itself, so renaming the build target means changing
// it here too.
TEST(AppPaths, ExecutableIsThisTestProgram)
{
    const std::string path = ExecutablePath();
    EXPECT_TRUE(path.starts_with('/')) << path;
    EXPECT_EQ(AppNameFor(path), "tarvik_platform_tests");
    EXPECT_EQ(AppName(), "tarvik_platform_tests");
}

// $XDG_CONFIG_HOME counts when it is an absolute path; unset, empty or relative, it gives way to
// .config under the home. If the home is not absolute either, the result is empty rather than a
// path that depends on the working directory.
TEST(AppPaths, ConfigDirectoryFollowsTheXdgRules)
{
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/cfg", "/home/op", "/x/cfg"},
        {nullptr, "/home/op", "/home/op/.config"},
        {"", "/home/op", "/home/op/.config"},
        {"relative/cfg", "/home/op", "/home/op/.config"},
        {nullptr, "", ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigDirFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
}

// Cron and su start jobs without $XDG_RUNTIME_DIR: the login manager's place is the one.
TEST(AppPaths, TheRuntimeDirectoryIsTheEnvironmentsOrTheLoginManagers)
{
    // The environment wins even where its path names another user than the id passed in; the id
    // matters when the variable is unset, empty or relative.
    EXPECT_EQ(RuntimeDirFrom("/run/user/1000", 1001), "/run/user/1000");
    EXPECT_EQ(RuntimeDirFrom(nullptr, 1001), "/run/user/1001");
    EXPECT_EQ(RuntimeDirFrom("", 0), "/run/user/0");
    EXPECT_EQ(RuntimeDirFrom("relative", 7), "/run/user/7");
}

// A bare name goes into a folder called after it without its last extension, so "Tarvik.v2.INI"
// lands in "Tarvik.v2". A name that is already a path is taken as it stands and has no legacy
// place, hence the empty string. The scratch directory holds no legacy file here, which would
// otherwise change what ProfilePath answers.
TEST(AppPaths, TheProfileLivesInAFolderNamedAfterTheApplication)
{
    test::ScratchConfig config;
    EXPECT_EQ(ProfilePath("tarvik.INI"), config.PathOf("tarvik/tarvik.INI"));
    EXPECT_EQ(ProfilePath("Tarvik.v2.INI"), config.PathOf("Tarvik.v2/Tarvik.v2.INI"));
    EXPECT_EQ(LegacyProfilePath("tarvik.INI"), config.PathOf("tarvik.INI"));
    EXPECT_EQ(ProfilePath("/etc/tarvik.INI"), "/etc/tarvik.INI");
    EXPECT_EQ(LegacyProfilePath("/etc/tarvik.INI"), "");
}

// A file's identity: a move keeps all of it, a copy would not keep the inode.
struct Identity {
    // Inode numbers are unique within one file system, so the device belongs to the identity as
    // well.
    dev_t dev;
    ino_t ino;
    mode_t mode;
    bool operator==(const Identity&) const = default;
};

// Follows links: for a link this is the identity of the file it leads to. A missing file and a
// dangling link both give nullopt.
std::optional<Identity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    return Identity{st.st_dev, st.st_ino, st.st_mode & 07777};
}

// Looks at the entry itself and does not follow a link. A failed lookup gives 0, the same as a
// file without permissions.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

constexpr const char* kName = "tarvik.INI";
// The comment line and the CRLF endings would hardly survive a parse and rewrite, so comparing
// these bytes shows that the file was left alone. The two texts differ in their port, which tells
// which file was read.
constexpr const char* kOldBytes = "; kept as it is\r\n[Serial]\r\nPort=1\r\n";
constexpr const char* kNewBytes = "[Serial]\nPort=2\n";

// Every entry under dir, by its path relative to dir; links are listed, not followed.
std::set<std::string> Tree(const std::string& dir)
{
    std::set<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        entries.insert(e.path().lexically_relative(dir).string());
    return entries;
}

// The port stored in whatever file ProfilePath names, -1 when none.
int StoredPort()
{
    IniFile file(ProfilePath(kName));
    return file.ReadInt("Serial", "Port", -1);
}

// Each case gets its own scratch directory, notes the identities at both names, moves, and then
// compares the outcome, the whole tree, the identities and the port read back through ProfilePath.
TEST(AppPaths, TheLegacyProfileIsMovedOnlyWhenItIsTheOnlyOne)
{
    struct Case {
        const char* what;
        std::function<void(const test::ScratchConfig&)> setup;
        ProfileMove::Outcome outcome;
        int port;           // what the profile holds afterwards
        bool legacyStays;   // the legacy name is still there afterwards
        std::set<std::string> after;  // the whole configuration directory afterwards
    };
    const auto writeOld = [](const test::ScratchConfig& c) { c.WriteFile(kName, kOldBytes); };
    const auto writeNew = [](const test::ScratchConfig& c) {
        fs::create_directory(c.PathOf("tarvik"));
        c.WriteFile("tarvik/tarvik.INI", kNewBytes);
    };
    const Case cases[] = {
        {"only the legacy one",
         [&](const test::ScratchConfig& c) {
             writeOld(c);
             // No usual umask gives a new file the mode 0604, so a copy made in place of a move
             // would fail the identity comparison.
             chmod(c.PathOf(kName).c_str(), 0604);
         },
         ProfileMove::Moved, 1, false, {"tarvik", "tarvik/tarvik.INI"}},
        {"only the new one", writeNew, ProfileMove::NothingToMove, 2, false, {"tarvik", "tarvik/tarvik.INI"}},
        {"both",
         [&](const test::ScratchConfig& c) {
             writeOld(c);
             writeNew(c);
         },
         ProfileMove::NewOneKept, 2, true, {"tarvik", "tarvik/tarvik.INI", "tarvik.INI"}},
        {"neither", [](const test::ScratchConfig&) {}, ProfileMove::NothingToMove, -1, false, {}},
        {"the legacy one is a relative link",
         [](const test::ScratchConfig& c) {
             fs::create_directory(c.PathOf("dotfiles"));
             c.WriteFile("dotfiles/tarvik.ini", kOldBytes);
             // The link's target is relative to the folder holding the link. Moved unchanged into
             // tarvik/, it would point to tarvik/dotfiles/tarvik.ini, which does not exist. The
             // identity check passes if the moved link still reaches the same file.
             fs::create_symlink("dotfiles/tarvik.ini", c.PathOf(kName));
         },
         ProfileMove::Moved, 1, false, {"dotfiles", "dotfiles/tarvik.ini", "tarvik", "tarvik/tarvik.INI"}},
        {"the legacy one is unreadable",
         [&](const test::ScratchConfig& c) {
             writeOld(c);
             // A rename needs write access to the directories, not to the file, so even mode 0
             // must not stop the move.
             chmod(c.PathOf(kName).c_str(), 0);
         },
         ProfileMove::Moved, 1, false, {"tarvik", "tarvik/tarvik.INI"}},
        {"an earlier version left the legacy lock",
         [&](const test::ScratchConfig& c) {
             writeOld(c);
             // The expected tree has no lock file: the move clears the old one away too.
             c.WriteFile("tarvik.INI.lock", "");
         },
         ProfileMove::Moved, 1, false, {"tarvik", "tarvik/tarvik.INI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchConfig config;
        c.setup(config);
        const std::string legacy = config.PathOf(kName);
        const std::string moved = config.PathOf("tarvik/tarvik.INI");
        // Taken before the move, since afterwards the legacy name may be gone and there would be
        // nothing left to compare with.
        const std::optional<Identity> oldBefore = IdentityOf(legacy);
        const std::optional<Identity> newBefore = IdentityOf(moved);
        const bool wasLink = fs::is_symlink(legacy);

        const ProfileMove move = MoveLegacyProfile(kName);
        EXPECT_EQ(move.outcome, c.outcome);
        EXPECT_EQ(move.error, 0);
        EXPECT_EQ(Tree(config.Dir()), c.after);
        EXPECT_EQ(ProfilePath(kName), moved);
        // symlink_status keeps a dangling link visible; a plain exists on the path would follow it
        // and report nothing there.
        EXPECT_EQ(fs::exists(fs::symlink_status(legacy)), c.legacyStays);
        if (c.outcome == ProfileMove::Moved) {
            // The very file, mode included, now under the new name; the folder is private.
            EXPECT_EQ(IdentityOf(moved), oldBefore);
            EXPECT_EQ(fs::is_symlink(moved), wasLink);
            EXPECT_EQ(ModeOf(config.PathOf("tarvik")), 0700u);
            // Makes the mode 0 file readable for the checks below. It has to come after the
            // identity comparison, which includes the mode; canonical leads to the real file when
            // the profile is a link.
            chmod(fs::canonical(moved).c_str(), 0600);
            EXPECT_EQ(config.ReadFile("tarvik/tarvik.INI"), kOldBytes);
        } else {
            EXPECT_EQ(IdentityOf(moved), newBefore);
            EXPECT_EQ(IdentityOf(legacy), c.legacyStays ? oldBefore : std::nullopt);
        }
        if (c.legacyStays) {
            EXPECT_EQ(config.ReadFile(kName), kOldBytes);
        }
        EXPECT_EQ(StoredPort(), c.port);
        // Once is enough: a second call finds nothing left to move.
        EXPECT_EQ(MoveLegacyProfile(kName).outcome,
                  c.legacyStays ? ProfileMove::NewOneKept : ProfileMove::NothingToMove);
    }
}

// When the move fails, the error is reported, the legacy file stays untouched, and ProfilePath
// keeps naming it for reading and writing.
TEST(AppPaths, AMoveThatCannotBeMadeLeavesTheLegacyProfileInUse)
{
    if (const std::string why = test::WhyNoUnprivilegedUser(); !why.empty())
        GTEST_SKIP() << why;
    struct Case {
        const char* what;
        // Returns why the case cannot be shown here, or nullptr once it is set up.
        std::function<const char*(const test::ScratchConfig&, const std::string& elsewhere)> setup;
        int error;
        std::set<std::string> after;  // the whole configuration directory afterwards
    };
    const Case cases[] = {
        {"the folder's name is taken by a file",
         [](const test::ScratchConfig& c, const std::string&) -> const char* {
             c.WriteFile("tarvik", "not a folder");
             return nullptr;
         },
         ENOTDIR, {"tarvik", kName}},
        {"the folder is on another file system",
         [](const test::ScratchConfig& c, const std::string& elsewhere) -> const char* {
             // The empty name is tested first: IdentityOf would give nullopt for it, which must
             // not be dereferenced. Equal devices would let the rename succeed, so there is no
             // case to show.
             if (elsewhere.empty() || IdentityOf(elsewhere)->dev == IdentityOf(c.Dir())->dev)
                 return "no second file system to move across";
             // The application's folder is a link onto the other file system, so the rename
             // crosses devices and fails with EXDEV. The test expects that error, not a copy in
             // its place.
             fs::create_directory_symlink(elsewhere, c.PathOf("tarvik"));
             return nullptr;
         },
         EXDEV, {"tarvik", kName}},
        {"the configuration directory is read-only",
         [](const test::ScratchConfig& c, const std::string&) -> const char* {
             // Reading and entering remain allowed, but creating the folder is refused.
             chmod(c.Dir().c_str(), 0500);
             return nullptr;
         },
         EACCES, {kName}},
    };
    // A second file system: the shared-memory one is a separate tmpfs on most machines.
    std::string elsewhere = (fs::path("/dev/shm") / "tarvik-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself. On failure the string is
    // emptied, which the second case and the cleanup take as "no such place".
    if (!mkdtemp(elsewhere.data()))
        elsewhere.clear();
    else
        EXPECT_TRUE(test::HandOver(elsewhere)) << elsewhere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchConfig config;
        config.WriteFile(kName, kOldBytes);
        const std::string legacy = config.PathOf(kName);
        if (const char* why = c.setup(config, elsewhere)) {
            std::printf("case not shown here: %s (%s)\n", c.what, why);
            continue;
        }
        const std::optional<Identity> before = IdentityOf(legacy);

        // As a user, whom permissions hold: root would pass the read-only directory.
        ASSERT_TRUE(test::HandOver(config.Dir()));
        // The result is boiled down to one int: the error number of a failed move, or 125 for
        // another outcome, which matches none of the errors expected above.
        const int error = test::RunUnprivileged([] {
            const ProfileMove move = MoveLegacyProfile(kName);
            return move.outcome == ProfileMove::Failed ? move.error : 125;
        });
        EXPECT_EQ(error, c.error) << "125: the move did not fail";
        // Undoes the read-only case, so that the setting written below can reach the directory
        // again.
        chmod(config.Dir().c_str(), 0700);
        EXPECT_EQ(Tree(config.Dir()), c.after);
        EXPECT_EQ(IdentityOf(legacy), before);
        EXPECT_EQ(config.ReadFile(kName), kOldBytes);
        // With no profile in the new folder and one at the legacy name, the legacy path is the
        // answer. In the "both" case of the test above, the new one wins.
        EXPECT_EQ(ProfilePath(kName), legacy);
        EXPECT_EQ(StoredPort(), 1);
        // Settings confirmed now still reach the file that holds the others.
        EXPECT_TRUE(IniFile(ProfilePath(kName)).WriteString("Serial", "BaudRate", "3").ok);
        EXPECT_NE(config.ReadFile(kName).find("BaudRate=3"), std::string::npos);
        // An attempt across file systems must not leave a partial profile behind on the other
        // side.
        if (!elsewhere.empty()) {
            EXPECT_TRUE(fs::is_empty(elsewhere));
        }
    }
    if (!elsewhere.empty())
        fs::remove_all(elsewhere);
}

}  // namespace
}  // namespace tarvik::platform
