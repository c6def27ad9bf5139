// The profile's four operations on a real file in a scratch configuration directory.

#include <gtest/gtest.h>

#include <string>

#include "core/profile.h"
#include "tests/support/scratch_config.h"

namespace tarvik {
namespace {

constexpr const char* kName = "tarvik.INI";
constexpr const char* kFile = "tarvik/tarvik.INI";  // kName's place in the configuration directory

TEST(Profile, MissingFileGivesEveryDefaultAndCreatesNothing)
{
    test::ScratchConfig config;
    const Profile profile(kName);
    EXPECT_EQ(profile.GetProfileInt("Serial", "BaudRate", 5), 5);
    EXPECT_EQ(profile.GetProfileInt("LastPos", "X", -1), -1);
    EXPECT_EQ(profile.GetProfileString("Filter0", "Caption", "&Wide"), "&Wide");
    EXPECT_FALSE(config.Exists(kFile));
    EXPECT_FALSE(config.Exists(std::string(kFile) + ".lock"));
}

TEST(Profile, IntegersAreStoredAsDecimalText)
{
    test::ScratchConfig config;
    Profile profile(kName);
    EXPECT_TRUE(profile.WriteProfileInt("LastPos", "X", -1));
    EXPECT_TRUE(profile.WriteProfileInt("LastPos", "Y", 0));
    EXPECT_TRUE(profile.WriteProfileInt("Options", "RestoreSpace", 1800));
    EXPECT_TRUE(profile.WriteProfileInt("Options", "Low", -2147483647 - 1));
    EXPECT_EQ(config.ReadFile(kFile),
              "[LastPos]\nX=-1\nY=0\n\n[Options]\nRestoreSpace=1800\nLow=-2147483648\n");
    EXPECT_EQ(profile.GetProfileInt("LastPos", "X", -1), -1);
    EXPECT_EQ(profile.GetProfileInt("Options", "Low", 0), -2147483647 - 1);
}

TEST(Profile, EmptyValueIsAnEmptyTextNotTheDefault)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[Filter0]\nCaption=\n");
    const Profile profile(kName);
    EXPECT_EQ(profile.GetProfileString("Filter0", "Caption", "&Wide"), "");
}

TEST(Profile, LongCaptionReadsBackCutTo4095Bytes)
{
    test::ScratchConfig config;
    Profile profile(kName);
    const std::string caption(5000, 'w');
    EXPECT_TRUE(profile.WriteProfileString("Filter0", "Caption", caption));
    EXPECT_EQ(profile.GetProfileString("Filter0", "Caption", ""), caption.substr(0, 4095));
}

TEST(Profile, RefusedWriteLeavesTheFileAlone)
{
    test::ScratchConfig config;
    const std::string before = "[Filter0]\r\nCaption=&Wide\r\n";
    config.WriteFile(kFile, before);
    Profile profile(kName);
    EXPECT_FALSE(profile.WriteProfileString("Filter0", "Caption", "x\r\n[Serial]\r\nPort=3"));
    EXPECT_EQ(config.ReadFile(kFile), before);
    EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 0);
}

TEST(Profile, SeesChangesMadeByOthers)
{
    test::ScratchConfig config;
    const Profile profile(kName);
    EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 0);
    config.WriteFile(kFile, "[Serial]\nPort=2\n");
    EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 2);
    // Same size, so only the new inode or mtime can tell the versions apart.
    config.WriteFile(kFile, "[Serial]\nPort=3\n");
    EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 3);
}

TEST(Profile, FollowsTheConfigurationDirectory)
{
    Profile profile(kName);
    test::ScratchConfig first;
    EXPECT_TRUE(profile.WriteProfileInt("Serial", "Port", 1));
    {
        test::ScratchConfig second;
        EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 0);
    }
    EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 1);
    EXPECT_EQ(first.ReadFile(kFile), "[Serial]\nPort=1\n");
}

// A profile large enough to be read ahead: a quarter megabyte of other sections first.
std::string LargeProfile(int port)
{
    std::string text;
    for (int i = 0; text.size() < (1u << 18) + 1024; ++i)
        text += "[Note" + std::to_string(i) + "]\nText=kept by hand\n";
    return text + "[Serial]\nPort=" + std::to_string(port) + "\n";
}

TEST(Profile, ALargeProfileReadAheadAnswersAsOnlyAtItsFirstUse)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, LargeProfile(2));
    {
        Profile profile(kName);
        profile.ReadAhead();
        EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 2);
        EXPECT_TRUE(profile.WriteProfileInt("Serial", "Port", 1));
        EXPECT_EQ(Profile(kName).GetProfileInt("Serial", "Port", 0), 1);
    }
    {
        // Changed in place, at once and to the same size, while the read may be under way.
        Profile profile(kName);
        profile.ReadAhead();
        config.WriteFile(kFile, LargeProfile(3));
        EXPECT_EQ(profile.GetProfileInt("Serial", "Port", 0), 3);
    }
    // Read ahead and never used, then gone: the read is waited for, not left running.
    Profile(kName).ReadAhead();
}

}  // namespace
}  // namespace tarvik
