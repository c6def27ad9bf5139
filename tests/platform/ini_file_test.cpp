// The profile file on disk: bytes kept, where it lives, links, permissions, and writes
// that cannot be made.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/app_paths.h"
#include "platform/ini_file.h"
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
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write whatever the permissions say";
    test::ScratchConfig config;
    const std::string before = "[Serial]\nPort=1\n";
    config.WriteFile(kName, before);
    IniFile file(config.PathOf(kName));
    ASSERT_EQ(chmod(config.PathOf(kName).c_str(), 0444), 0);
    EXPECT_FALSE(file.WriteString("Serial", "Port", "2").ok);
    ASSERT_EQ(chmod(config.PathOf(kName).c_str(), 0644), 0);
    ASSERT_EQ(chmod(config.Dir().c_str(), 0555), 0);
    EXPECT_FALSE(file.WriteString("Serial", "Port", "2").ok);
    EXPECT_EQ(config.ReadFile(kName), before);
}

}  // namespace
}  // namespace tarvik::platform
