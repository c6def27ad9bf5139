// The table of keys against a real profile file: every default, keys falling back one by
// one, values taken as stored, and the orders the groups are written in.

#include <gtest/gtest.h>

#include <string>

#include "core/settings_table.h"
#include "tests/support/scratch_config.h"

namespace tarvik {
namespace {

// Profile takes the bare name, while ScratchConfig takes the path below the configuration
// directory. The two must change together, or the tests would fill and read a file the profile
// never opens.
constexpr const char* kName = "tarvik.INI";
constexpr const char* kFile = "tarvik/tarvik.INI";  // kName's place in the configuration directory

// Each row is caption, low edge, high edge, although the file writes HighFreq first and Caption
// last.
const Presets kDefaultPresets = {{{"&Wide", 100, 3000}, {"&Sync", 1100, 2300}, {"&Narrow", 1500, 2300}}};

TEST(SettingsTable, EveryDefaultWithoutAProfileAndNothingCreated)
{
    // Three starting points: no file at all, an empty file, and one with only a comment. The cast
    // gives all three elements one type; a bare nullptr would stop the list's type from being
    // deduced.
    for (const char* content : {static_cast<const char*>(nullptr), "", "; nothing here\n"}) {
        test::ScratchConfig config;
        if (content)
            config.WriteFile(kFile, content);
        const Profile profile(kName);
        const Settings s = LoadAllSettings(profile);
        EXPECT_EQ(s.presets, kDefaultPresets);
        EXPECT_EQ(s.port, (PortSettings{0, 5, 1, 0, kHandshakeHardware}));
        EXPECT_EQ(s.options, (Options{1800, 1600, 0, 0}));
        EXPECT_EQ(s.lastPos, (WindowPos{-1, -1}));
        // Loading must leave the disk alone, so the file exists only in the passes that wrote it.
        EXPECT_EQ(config.Exists(kFile), content != nullptr);
    }
}

TEST(SettingsTable, EachKeyFallsBackOnItsOwnAndValuesAreTakenUnchecked)
{
    test::ScratchConfig config;
    // Sections stand out of order, and [options], savepos and TOPMOST are in another case than the
    // saved keys, yet all are found.
    config.WriteFile(kFile, "[Filter1]\nCaption=Only caption\n[Filter2]\nHighFreq=2900\n"
                            "[Filter0]\nLowFreq=10\nCaption=\n"
                            "[options]\nsavepos=7\nTOPMOST=-3\nRestoreMark=10\nRestoreSpace=99999\n"
                            "[Serial]\nBaudRate=7\nHandshake=-1\n[LastPos]\nY=-12\n");
    const Profile profile(kName);
    const Settings s = LoadAllSettings(profile);
    // An empty Caption counts as stored, so row 0 gets "" and not "&Wide", with LowFreq 10 from
    // the file and the high edge 3000 from the defaults.
    EXPECT_EQ(s.presets, (Presets{{{"", 10, 3000}, {"Only caption", 1100, 2300}, {"&Narrow", 1500, 2900}}}));
    EXPECT_EQ(s.options, (Options{99999, 10, -3, 7}));
    EXPECT_EQ(s.port, (PortSettings{0, 7, 1, 0, -1}));
    // X is missing and falls back to -1; Y is stored, and its negative value is kept.
    EXPECT_EQ(s.lastPos, (WindowPos{-1, -12}));
}

TEST(SettingsTable, GroupsLoadOnlyTheirOwnKeys)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[Serial]\nPort=2\n[Options]\nTopmost=1\n[Filter0]\nLowFreq=700\n");
    const Profile profile(kName);
    Settings s;
    LoadSettings(profile, PortKeys(), s);
    EXPECT_EQ(s.port.port, 2);
    // The file holds Topmost=1 and LowFreq=700, but neither reaches s: groups outside PortKeys()
    // stay as they were constructed.
    EXPECT_EQ(s.options, Options{});
    EXPECT_EQ(s.presets, Presets{});
}

// Three presets of three keys, five serial keys and four options make the 18. The window position
// is not among them, so no [LastPos] section appears.
TEST(SettingsTable, FirstSheetSaveWritesThe18KeysInOrder)
{
    test::ScratchConfig config;
    Profile profile(kName);
    Settings s = LoadAllSettings(profile);
    s.presets[1].caption = "S&low scan";
    s.presets[2].lowFreq = 2400;  // above its high edge: kept as it is
    // The lowest int is spelled as a subtraction because 2147483648 does not fit in an int.
    s.presets[0].highFreq = -2147483647 - 1;
    s.port.handshake = -1;
    ASSERT_TRUE(SaveSettings(profile, SheetKeys(), s).ok);
    EXPECT_EQ(config.ReadFile(kFile),
              "[Filter0]\nHighFreq=-2147483648\nLowFreq=100\nCaption=&Wide\n\n"
              "[Filter1]\nHighFreq=2300\nLowFreq=1100\nCaption=S&low scan\n\n"
              "[Filter2]\nHighFreq=2300\nLowFreq=2400\nCaption=&Narrow\n\n"
              "[Serial]\nPort=0\nBaudRate=5\nDataBits=1\nParity=0\nHandshake=-1\n\n"
              "[Options]\nRestoreSpace=1800\nRestoreMark=1600\nTopmost=0\nSavepos=0\n");
    // The unwritten position still compares equal, since s kept the -1 defaults that a new load
    // gives again.
    EXPECT_EQ(LoadAllSettings(profile), s);
}

TEST(SettingsTable, WritesAfterTheKeysGoLastInTheSameChange)
{
    test::ScratchConfig config;
    Profile profile(kName);
    const Settings s = LoadAllSettings(profile);
    // The empty device is still written, as "COM4=", and not dropped.
    const platform::IniWrite devices[] = {{"Devices", "COM2", "/dev/ttyUSB0"}, {"Devices", "COM4", ""}};
    ASSERT_TRUE(SaveSettings(profile, PortKeys(), s, devices).ok);
    EXPECT_EQ(config.ReadFile(kFile),
              "[Serial]\nPort=0\nBaudRate=5\nDataBits=1\nParity=0\nHandshake=1\n\n"
              "[Devices]\nCOM2=/dev/ttyUSB0\nCOM4=\n");
}

TEST(SettingsTable, SaveKeepsWhatTheFileHeldInPlace)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "; mine\r\n[Options]\r\nTopmost=1\r\nOther=x\r\n");
    Profile profile(kName);
    // Not loaded first: the two saves below write only the options and the position, so the other
    // groups' values never reach the file.
    Settings s;
    s.options = {2000, 1200, 0, 1};
    s.lastPos = {300, 200};
    ASSERT_TRUE(SaveSettings(profile, OptionKeys(), s).ok);
    ASSERT_TRUE(SaveSettings(profile, WindowPosKeys(), s).ok);
    // Topmost already stood in the file and keeps its place; the others follow in order.
    EXPECT_EQ(config.ReadFile(kFile),
              "; mine\r\n[Options]\r\nTopmost=0\r\nOther=x\r\nRestoreSpace=2000\r\n"
              "RestoreMark=1200\r\nSavepos=1\r\n\r\n[LastPos]\r\nX=300\r\nY=200\r\n");
}

// A profile from a Windows machine holds its accents in Windows-1252: they read as the
// same words, an unedited caption goes back byte for byte, an edited one as UTF-8.
TEST(SettingsTable, CaptionsInWindows1252ReadAsTheirWordsAndKeepTheirBytesUnlessEdited)
{
    test::ScratchConfig config;
    // E4 is an a-umlaut and 93 and 94 are curly quotes in Windows-1252; none of them is valid
    // UTF-8 where it stands here.
    config.WriteFile(kFile, "[Filter0]\r\nCaption=&Sch\xE4rfe\r\n[Filter1]\r\nCaption=\x93Sync\x94\r\n");
    Profile profile(kName);
    Settings s = LoadAllSettings(profile);
    EXPECT_EQ(s.presets[0].caption, "&Sch\xC3\xA4rfe");
    EXPECT_EQ(s.presets[1].caption, "\xE2\x80\x9CSync\xE2\x80\x9D");
    s.presets[1].caption = "&Sync \xC3\xA4";  // edited
    ASSERT_TRUE(SaveSettings(profile, SheetKeys(), s).ok);
    const std::string text = config.ReadFile(kFile);
    // The raw bytes are checked, because a load would show the same caption whichever encoding had
    // been written.
    EXPECT_NE(text.find("Caption=&Sch\xE4rfe\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Caption=&Sync \xC3\xA4\r\n"), std::string::npos) << text;
    // The file now holds both encodings at once, and each caption still reads as its own words.
    EXPECT_EQ(LoadAllSettings(profile).presets, s.presets);
}

TEST(SettingsTable, LongCaptionComesBackCut)
{
    test::ScratchConfig config;
    Profile profile(kName);
    Settings s = LoadAllSettings(profile);
    // 4100 bytes go in and the save succeeds, but only the first 4095 come back.
    s.presets[0].caption = std::string(4096, 'x') + "tail";
    ASSERT_TRUE(SaveSettings(profile, PresetKeys(), s).ok);
    EXPECT_EQ(LoadAllSettings(profile).presets[0].caption, std::string(4095, 'x'));
}

TEST(SettingsTable, DevicesMapPortNamesThroughTheProfile)
{
    test::ScratchConfig config;
    config.WriteFile(kFile, "[Devices]\nCOM2=/dev/serial/by-id/usb-Adapter-if00\nCOM3=\n");
    const Profile profile(kName);
    const platform::DeviceResolver resolve = DeviceResolverFor(profile);
    // The lower-case name finds the COM2 entry.
    EXPECT_EQ(resolve("com2"), "/dev/serial/by-id/usb-Adapter-if00");
    // An empty value maps nothing: the system's own third port.
#ifdef _WIN32
    EXPECT_EQ(resolve("COM3"), "COM3");
#else
    EXPECT_EQ(resolve("COM3"), "/dev/ttyS2");
#endif
    // A port without an entry, unlike COM3 with its empty one, gives an empty text here.
    EXPECT_EQ(resolve("COM5"), "");
    // Read at each call: a mapping changed meanwhile counts at the next open.
    config.WriteFile(kFile, "[Devices]\nCOM2=/dev/ttyUSB0\n");
    // This is the same resolver, made before the file was rewritten, so it must not hold on to the
    // values it found earlier.
    EXPECT_EQ(resolve("COM2"), "/dev/ttyUSB0");
}

}  // namespace
}  // namespace tarvik
