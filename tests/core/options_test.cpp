// The Options section: what a fresh object holds and the order the keys are written in.

#include <gtest/gtest.h>

#include "core/options.h"
#include "tests/support/scratch_config.h"

namespace tarvik {
namespace {

constexpr const char* kName = "tarvik.INI";
constexpr const char* kFile = "tarvik/tarvik.INI";  // kName's place in the configuration directory

TEST(OptionsSettings, DefaultsWithoutAProfile)
{
    test::ScratchConfig config;
    Profile profile(kName);
    const OptionsSettings options(profile);
    EXPECT_EQ(options.m_nRestoreSpace, 1800);
    EXPECT_EQ(options.m_nRestoreMark, 1600);
    EXPECT_EQ(options.m_bTopmost, 0);
    EXPECT_EQ(options.m_bSavepos, 0);
    EXPECT_FALSE(config.Exists(kFile));
}

TEST(OptionsSettings, ConstructorLoadsStoredValuesUnchecked)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[options]\nsavepos=7\nTOPMOST=-3\nRestoreMark=10\nRestoreSpace=99999\n");
    Profile profile(kName);
    const OptionsSettings options(profile);
    EXPECT_EQ(options.m_nRestoreSpace, 99999);
    EXPECT_EQ(options.m_nRestoreMark, 10);
    EXPECT_EQ(options.m_bTopmost, -3);
    EXPECT_EQ(options.m_bSavepos, 7);
}

TEST(OptionsSettings, SaveWritesTheFourKeysInOrderAndLoadsBack)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[Options]\r\nTopmost=1\r\n");
    Profile profile(kName);
    OptionsSettings options(profile);
    options.m_nRestoreSpace = 2000;
    options.m_nRestoreMark = 1200;
    options.m_bTopmost = 0;
    options.m_bSavepos = 1;
    options.SaveSettings();
    // Topmost already stood in the file and keeps its place; the others follow in order.
    EXPECT_EQ(config.ReadFile(kFile),
              "[Options]\r\nTopmost=0\r\nRestoreSpace=2000\r\nRestoreMark=1200\r\nSavepos=1\r\n");
    options.m_nRestoreSpace = 0;
    options.LoadSettings();
    EXPECT_EQ(options.m_nRestoreSpace, 2000);
    EXPECT_EQ(options.m_nRestoreMark, 1200);
    EXPECT_EQ(options.m_bSavepos, 1);
}

}  // namespace
}  // namespace tarvik
