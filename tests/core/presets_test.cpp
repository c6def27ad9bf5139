// The presets against a real profile file: defaults, partial sections, the round trip and
// the unsigned edges travelling through signed integers.

#include <gtest/gtest.h>

#include <string>

#include "core/presets.h"
#include "tests/support/scratch_config.h"

namespace tarvik {
namespace {

constexpr const char* kName = "tarvik.INI";
constexpr const char* kFile = "tarvik/tarvik.INI";  // kName's place in the configuration directory

// The edges are unsigned so that rows can hold values above 2147483647.
struct Expected {
    const char* caption;
    uint32_t low, high;
};

void ExpectPresets(const FilterPresets& p, const Expected (&e)[3])
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.m_strCaption[i], e[i].caption) << "preset " << i;
        EXPECT_EQ(p.m_nLowFreq[i], e[i].low) << "preset " << i;
        EXPECT_EQ(p.m_nHighFreq[i], e[i].high) << "preset " << i;
    }
}

// What LoadSettings puts in for keys the profile lacks; a newly built object does not hold these
// yet.
constexpr Expected kDefaults[3] = {
    {"&Wide", 100, 3000}, {"&Sync", 1100, 2300}, {"&Narrow", 1500, 2300}};

// The stored section is there so that a constructor that did read would show "Stored" and 700.
// Before LoadSettings even the defaults are absent: captions are empty and edges 0.
TEST(FilterPresets, ConstructionReadsNothing)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[Filter0]\nCaption=Stored\nLowFreq=700\n");
    Profile profile(kName);
    const FilterPresets presets(profile);
    ExpectPresets(presets, {{"", 0, 0}, {"", 0, 0}, {"", 0, 0}});
}

TEST(FilterPresets, DefaultsForMissingAndEmptyProfiles)
{
    // The null pointer stands for no file at all. It needs the cast because the elements of a
    // braced list in a range-for must share one type.
    for (const char* content : {static_cast<const char*>(nullptr), "", "; nothing here\n"}) {
        test::ScratchConfig config;
        if (content)
            config.WriteFile(kFile, content);
        Profile profile(kName);
        FilterPresets presets(profile);
        presets.LoadSettings();
        ExpectPresets(presets, kDefaults);
        // Loading defaults must not create a profile where there was none.
        EXPECT_EQ(config.Exists(kFile), content != nullptr);
    }
}

// A missing key takes its own preset's default, so Filter2 with only HighFreq=2900 loads as 1500
// to 2900. A key that is present but empty is not missing: Filter0's caption stays empty instead
// of becoming "&Wide". The order of the sections in the file does not matter.
TEST(FilterPresets, EachKeyFallsBackOnItsOwn)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[Filter1]\nCaption=Only caption\n[Filter2]\nHighFreq=2900\n"
                            "[Filter0]\nLowFreq=10\nCaption=\n");
    Profile profile(kName);
    FilterPresets presets(profile);
    presets.LoadSettings();
    ExpectPresets(presets, {{"", 10, 3000}, {"Only caption", 1100, 2300}, {"&Narrow", 1500, 2900}});
}

TEST(FilterPresets, SaveWritesEverySectionInOrderAndLoadsBack)
{
    test::ScratchConfig config;
    Profile profile(kName);
    FilterPresets saved(profile);
    // Loading first fills in the defaults; without it the fields not set below would be saved as
    // empty captions and zeros.
    saved.LoadSettings();
    saved.m_strCaption[1] = "S&low scan";
    saved.m_nLowFreq[2] = 2400;  // above its high edge: kept as it is
    saved.m_nHighFreq[0] = 2147483647;
    saved.SaveSettings();
    EXPECT_EQ(config.ReadFile(kFile),
              "[Filter0]\nHighFreq=2147483647\nLowFreq=100\nCaption=&Wide\n\n"
              "[Filter1]\nHighFreq=2300\nLowFreq=1100\nCaption=S&low scan\n\n"
              "[Filter2]\nHighFreq=2300\nLowFreq=2400\nCaption=&Narrow\n");
    // A second object, so the values can only have come from the file.
    FilterPresets loaded(profile);
    loaded.LoadSettings();
    ExpectPresets(loaded, {{"&Wide", 100, 2147483647}, {"S&low scan", 1100, 2300},
                           {"&Narrow", 2400, 2300}});
}

// The profile holds signed 32-bit text, so an edge from 2147483648 up is written as the negative
// number with the same bits: 4294967295 becomes -1. Loading turns it back, -2 giving 4294967294.
TEST(FilterPresets, EdgesTravelBitForBitThroughSignedIntegers)
{
    test::ScratchConfig config;
    Profile profile(kName);
    FilterPresets saved(profile);
    saved.LoadSettings();
    saved.m_nHighFreq[0] = 2147483648u;
    saved.m_nHighFreq[1] = 4294967295u;
    saved.SaveSettings();
    EXPECT_EQ(profile.GetProfileString("Filter0", "HighFreq", ""), "-2147483648");
    EXPECT_EQ(profile.GetProfileString("Filter1", "HighFreq", ""), "-1");

    config.WriteFile(kFile, "[Filter2]\nLowFreq=-1\nHighFreq=-2\n");
    FilterPresets loaded(profile);
    loaded.LoadSettings();
    EXPECT_EQ(loaded.m_nLowFreq[2], 4294967295u);
    EXPECT_EQ(loaded.m_nHighFreq[2], 4294967294u);
}

TEST(FilterPresets, LongCaptionComesBackCut)
{
    test::ScratchConfig config;
    Profile profile(kName);
    FilterPresets saved(profile);
    saved.LoadSettings();
    // Of these 4100 characters 4095 come back, so the last x goes along with the tail.
    saved.m_strCaption[0] = std::string(4096, 'x') + "tail";
    saved.SaveSettings();
    FilterPresets loaded(profile);
    loaded.LoadSettings();
    EXPECT_EQ(loaded.m_strCaption[0], std::string(4095, 'x'));
}

}  // namespace
}  // namespace tarvik
