// The profile on Windows: where it lives, its take-over from the Windows directory, and
// saves that are whole or not made at all, whatever the file system refuses.

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "core/profile.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/win32/wide_text.h"
#include "tests/support/scratch_config.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;
constexpr const char* kName = "tarvik.INI";

fs::path Wide(const std::string& utf8) { return fs::path(win32::Wide(utf8)); }

// Every name in dir but the lock file, which stays once made: what a save left behind
// shows here.
std::vector<std::string> Entries(const std::string& dir)
{
    // The system's own listing: the library's cannot take a path beyond MAX_PATH.
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(win32::WidePath(dir + "\\*").c_str(), &found);
    EXPECT_NE(find, INVALID_HANDLE_VALUE) << dir;
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = win32::Utf8(found.cFileName);
        if (name != "." && name != ".." && !name.ends_with(".lock"))
            names.push_back(std::move(name));
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes dir and all it holds by the system's calls, which take paths of any length
// where the library's stop at MAX_PATH.
void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(win32::WidePath(dir + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = win32::Utf8(found.cFileName);
            if (name == "." || name == "..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(dir + "\\" + name);
            else
                DeleteFileW(win32::WidePath(dir + "\\" + name).c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(win32::WidePath(dir).c_str());
}

TEST(WindowsProfile, LivesInItsFolderOfAppDataNamedAfterTheProgram)
{
    test::ScratchConfig config;
    EXPECT_TRUE(AppName() == "tarvik_win32_tests") << ExecutablePath();
    EXPECT_EQ(ProfilePath(kName), config.Dir() + "\\tarvik\\tarvik.INI");
    // A drive path is kept as it is given.
    EXPECT_EQ(ProfilePath("D:\\elsewhere\\x.INI"), "D:\\elsewhere\\x.INI");

    Profile profile(kName);
    ASSERT_TRUE(profile.WriteProfileInt("Serial", "Port", 2));
    EXPECT_EQ(config.ReadFile("tarvik/tarvik.INI"), "[Serial]\nPort=2\n");
    EXPECT_EQ(Entries(config.Dir() + "/tarvik"), std::vector<std::string>{"tarvik.INI"});
}

// A profile the Windows directory holds, as the program kept it before; the system's
// per-user copy of it when the program could not write there.
class TakeOver : public testing::Test {
protected:
    TakeOver()
    {
        wchar_t windows[MAX_PATH];
        GetWindowsDirectoryW(windows, MAX_PATH);
        m_windowsDir = win32::Utf8(windows);
        m_localData = m_config.Dir() + "\\local";
        _putenv_s("LOCALAPPDATA", m_localData.c_str());
        // A name of this test's own: the Windows directory is the prefix's, shared by all.
        m_name = "tarvik-takeover-" + std::to_string(GetCurrentProcessId()) + ".INI";
        m_legacy = m_windowsDir + "\\" + m_name;
        m_virtualStore = m_localData + "\\VirtualStore" + m_windowsDir.substr(2) + "\\" + m_name;
    }
    ~TakeOver() override
    {
        std::error_code ec;
        fs::remove(Wide(m_legacy), ec);
        _putenv_s("LOCALAPPDATA", "");
    }

    static void Put(const std::string& path, const std::string& bytes)
    {
        fs::create_directories(Wide(path).parent_path());
        std::FILE* f = _wfopen(win32::Wide(path).c_str(), L"wb");
        ASSERT_TRUE(f) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    test::ScratchConfig m_config;
    std::string m_windowsDir, m_localData, m_name, m_legacy, m_virtualStore;
};

TEST_F(TakeOver, TheWindowsDirectorysProfileIsCopiedOnceAndLeftAlone)
{
    Put(m_legacy, "[Serial]\r\nPort=3\r\n");
    const std::string path = m_config.Dir() + "\\tarvik-takeover-" + std::to_string(GetCurrentProcessId()) +
                             "\\" + m_name;
    // Before the take-over the old file is the profile, so nothing is lost if it fails.
    EXPECT_EQ(ProfilePath(m_name), m_legacy);
    EXPECT_EQ(MoveLegacyProfile(m_name).outcome, ProfileMove::Moved);
    EXPECT_EQ(ProfilePath(m_name), path);
    IniFile file(path);
    EXPECT_EQ(file.ReadInt("Serial", "Port", 0), 3);
    ASSERT_TRUE(file.WriteString("Serial", "Port", "1").ok);
    // Once only: the new profile is kept, and the old one was never touched.
    EXPECT_EQ(MoveLegacyProfile(m_name).outcome, ProfileMove::NewOneKept);
    EXPECT_EQ(file.ReadInt("Serial", "Port", 0), 1);
    EXPECT_EQ(IniFile(m_legacy).ReadInt("Serial", "Port", 0), 3);
}

TEST_F(TakeOver, TheVirtualStoreCopyIsTheNewerOneAndWins)
{
    Put(m_legacy, "[Serial]\r\nPort=3\r\n");
    Put(m_virtualStore, "[Serial]\r\nPort=2\r\n");
    EXPECT_EQ(LegacyProfilePath(m_name), m_virtualStore);
    EXPECT_EQ(MoveLegacyProfile(m_name).outcome, ProfileMove::Moved);
    EXPECT_EQ(IniFile(ProfilePath(m_name)).ReadInt("Serial", "Port", 0), 2);
    EXPECT_TRUE(fs::exists(Wide(m_virtualStore)));
}

TEST_F(TakeOver, NothingThereIsNothingToMove)
{
    EXPECT_EQ(MoveLegacyProfile(m_name).outcome, ProfileMove::NothingToMove);
    EXPECT_FALSE(fs::exists(Wide(m_config.Dir() + "\\tarvik-takeover-" + std::to_string(GetCurrentProcessId()))));
}

// Saves the file system refuses: each fails with its own errno and leaves the profile and
// its folder exactly as they were.
TEST(WindowsProfile, SavesThatCannotBeMadeChangeNothing)
{
    struct Case {
        const char* what;
        void (*prepare)(const test::ScratchConfig&);
        int error;
    };
    const Case cases[] = {
        {"read-only profile",
         [](const test::ScratchConfig& c) {
             SetFileAttributesW(win32::WidePath(c.PathOf(kName)).c_str(), FILE_ATTRIBUTE_READONLY);
         },
         EACCES},
        {"folder in the profile's place",
         [](const test::ScratchConfig& c) {
             DeleteFileW(win32::WidePath(c.PathOf(kName)).c_str());
             CreateDirectoryW(win32::WidePath(c.PathOf(kName)).c_str(), nullptr);
         },
         EISDIR},
        {"profile held open without sharing",
         [](const test::ScratchConfig&) {}, EBUSY},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::ScratchConfig config;
        config.WriteFile(kName, "[Serial]\r\nPort=1\r\n");
        k.prepare(config);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (k.error == EBUSY)
            held = CreateFileW(win32::WidePath(config.PathOf(kName)).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        const auto before = Entries(config.Dir());
        IniFile file(config.PathOf(kName));
        const IoResult r = file.WriteString("Serial", "Port", "2");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, k.error);
        EXPECT_EQ(Entries(config.Dir()), before);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        SetFileAttributesW(win32::WidePath(config.PathOf(kName)).c_str(), FILE_ATTRIBUTE_NORMAL);
        if (k.error != EISDIR) {
            EXPECT_EQ(config.ReadFile(kName), "[Serial]\r\nPort=1\r\n");
        }
    }
}

TEST(WindowsProfile, AFolderThatCannotBeMadeFailsTheSave)
{
    test::ScratchConfig config;
    config.WriteFile("blocker", "a file where a folder should be");
    IniFile file(config.PathOf("blocker/sub/tarvik.INI"));
    const IoResult r = file.WriteString("Serial", "Port", "2");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ENOTDIR);
    EXPECT_EQ(config.ReadFile("blocker"), "a file where a folder should be");
}

// Names are UTF-8 inside and UTF-16 at the system, at any length.
TEST(WindowsProfile, PathsLongerThanMaxPathAreReadAndWritten)
{
    test::ScratchConfig config;
    std::string dir = config.Dir();
    while (dir.size() < MAX_PATH + 40)
        dir += "\\tief-unten-\xC3\xA4\xC3\xB6\xC3\xBC";
    const std::string path = dir + "\\tarvik.INI";
    IniFile file(path);
    ASSERT_TRUE(file.WriteString("Filter0", "Caption", "&Wide").ok);
    ASSERT_TRUE(file.WriteString("Serial", "Port", "3").ok);
    IniFile again(path);
    EXPECT_EQ(again.ReadString("Filter0", "Caption", ""), "&Wide");
    EXPECT_EQ(again.ReadInt("Serial", "Port", 0), 3);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"tarvik.INI"});
    RemoveTree(config.Dir() + "\\tief-unten-\xC3\xA4\xC3\xB6\xC3\xBC");
}

TEST(WindowsProfile, AMegabyteProfileKeepsEveryByteThroughASave)
{
    test::ScratchConfig config;
    std::string big = "[Serial]\r\nPort=1\r\n";
    for (int i = 0; big.size() < (1u << 20); ++i)
        big += "[Section" + std::to_string(i) + "]\r\nKey=" + std::string(100, 'v') + "\r\n";
    config.WriteFile(kName, big);
    IniFile file(config.PathOf(kName));
    EXPECT_EQ(file.ReadInt("Serial", "Port", 0), 1);
    ASSERT_TRUE(file.WriteString("Serial", "Port", "4").ok);
    std::string expected = big;
    expected.replace(expected.find("Port=1"), 6, "Port=4");
    EXPECT_EQ(config.ReadFile(kName), expected);
}

TEST(WindowsProfile, WritersOnTwoThreadsLoseNoKey)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    auto writer = [&path](const char* section) {
        IniFile file(path);
        for (int i = 0; i < 25; ++i) {
            const IoResult r = file.WriteString(section, "Key" + std::to_string(i), std::to_string(i));
            EXPECT_TRUE(r.ok) << r.error;
        }
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    IniFile file(path);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(file.ReadInt("A", "Key" + std::to_string(i), -1), i);
        EXPECT_EQ(file.ReadInt("B", "Key" + std::to_string(i), -1), i);
    }
}

TEST(WindowsProfile, AChangeByAnotherWriterIsSeenAtTheNextRead)
{
    test::ScratchConfig config;
    IniFile reader(config.PathOf(kName));
    EXPECT_EQ(reader.ReadInt("Serial", "Port", 7), 7);
    IniFile writer(config.PathOf(kName));
    ASSERT_TRUE(writer.WriteString("Serial", "Port", "2").ok);
    EXPECT_EQ(reader.ReadInt("Serial", "Port", 7), 2);
    ASSERT_TRUE(writer.WriteString("Serial", "Port", "3").ok);
    EXPECT_EQ(reader.ReadInt("Serial", "Port", 7), 3);
}

}  // namespace
}  // namespace tarvik::platform
