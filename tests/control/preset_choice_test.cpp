// Which preset a number or a caption names, and the reason given when it names none.

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "control/preset_choice.h"
#include "control/printable.h"

namespace tarvik::control {
namespace {

using test::CaseName;

using Fault = PresetChoice::Fault;

const std::vector<PresetInfo> kDefaults = {
    {1, "&Wide", 100, 3000}, {2, "&Sync", 1100, 2300}, {3, "&Narrow", 1500, 2300}};
// Two captions that differ only in case and access key, and one with a literal "&".
const std::vector<PresetInfo> kTwins = {
    {1, "&Sync", 1100, 2300}, {2, "S&YNC", 1200, 2300}, {3, "R&&D", 1500, 2300}};

struct ChoiceCase {
    const std::vector<PresetInfo>* presets;
    std::string text;
    Fault fault;
    int index;
    std::vector<std::string> inMessage;
};

class Choice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, NamesOnePresetOrSaysWhyNot)
{
    const ChoiceCase& c = GetParam();
    const PresetChoice choice = ChooseByText(*c.presets, c.text);
    EXPECT_EQ(choice.fault, c.fault) << c.text;
    EXPECT_EQ(choice.index, c.index) << c.text;
    for (const std::string& part : c.inMessage)
        EXPECT_NE(choice.message.find(part), std::string::npos) << choice.message;
    EXPECT_EQ(Printable(choice.message), choice.message);
    EXPECT_LT(choice.message.size(), 400u);
    EXPECT_EQ(choice.message.empty(), c.fault == Fault::None);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Choice,
    testing::Values(
        ChoiceCase{&kDefaults, "1", Fault::None, 0, {}},
        ChoiceCase{&kDefaults, "3", Fault::None, 2, {}},
        ChoiceCase{&kDefaults, "03", Fault::None, 2, {}},
        ChoiceCase{&kDefaults, "Wide", Fault::None, 0, {}},
        ChoiceCase{&kDefaults, "sYnC", Fault::None, 1, {}},
        ChoiceCase{&kDefaults, "NARROW", Fault::None, 2, {}},
        ChoiceCase{&kDefaults, "0", Fault::OutOfRange, -1, {"preset 0", "1 to 3"}},
        ChoiceCase{&kDefaults, "4", Fault::OutOfRange, -1, {"preset 4", "1 to 3"}},
        ChoiceCase{&kDefaults, "99999999999999999999999", Fault::OutOfRange, -1, {"1 to 3"}},
        // A sign makes it a name, and no caption is "-1".
        ChoiceCase{&kDefaults, "-1", Fault::NoSuchName, -1, {"\"-1\"", "\"Wide\", \"Sync\", \"Narrow\""}},
        // As the presets show it: the access key's "&" does not count.
        ChoiceCase{&kDefaults, "&Wide", Fault::None, 0, {}},
        ChoiceCase{&kDefaults, "&sYnC", Fault::None, 1, {}},
        ChoiceCase{&kDefaults, "N&arrow", Fault::None, 2, {}},
        ChoiceCase{&kDefaults, "&&Wide", Fault::NoSuchName, -1, {"\"&&Wide\""}},
        ChoiceCase{&kDefaults, "&", Fault::NoSuchName, -1, {"\"&\""}},
        ChoiceCase{&kDefaults, "wid", Fault::NoSuchName, -1, {"\"wid\"", "1 to 3"}},
        ChoiceCase{&kDefaults, " wide", Fault::NoSuchName, -1, {"\" wide\""}},
        ChoiceCase{&kDefaults, "", Fault::NoSuchName, -1, {"\"\""}},
        // Control characters from the caller come back as escapes, never raw.
        ChoiceCase{&kDefaults, "\x1b[2Jwide\n", Fault::NoSuchName, -1, {"\"\\x1b[2Jwide\\n\""}},
        // 256 bytes is still a name; one more is refused unread and never repeated.
        ChoiceCase{&kDefaults, std::string(256, 'w'), Fault::NoSuchName, -1, {"\"www"}},
        ChoiceCase{&kDefaults, std::string(257, 'w'), Fault::TooLong, -1, {"at most 256 bytes, not 257"}},
        ChoiceCase{&kDefaults, std::string(100000, '1'), Fault::TooLong, -1, {"not 100000"}},
        ChoiceCase{&kTwins, "sync", Fault::Ambiguous, -1, {"1 \"&Sync\"", "2 \"S&YNC\"", "by number"}},
        ChoiceCase{&kTwins, "&sync", Fault::Ambiguous, -1, {"1 \"&Sync\"", "2 \"S&YNC\""}},
        ChoiceCase{&kTwins, "r&d", Fault::None, 2, {}},
        ChoiceCase{&kTwins, "R&&D", Fault::None, 2, {}},
        ChoiceCase{&kTwins, "rd", Fault::NoSuchName, -1, {"\"R&D\""}}),
    [](const testing::TestParamInfo<ChoiceCase>& p) { return CaseName(p.index, p.param.text); });

// Captions come from the profile, which a hand can fill with anything.
TEST(Choice, ACaptionsControlCharactersReachNoMessage)
{
    const std::vector<PresetInfo> odd = {{1, "W\tide\x1b[5m", 1, 2}, {2, "\xc2\x9b" "1m", 3, 4}, {3, "Na\x7f", 5, 6}};
    const PresetChoice choice = ChooseByText(odd, "none");
    EXPECT_NE(choice.message.find("\"W\\tide\\x1b[5m\", \"\\u009b1m\", \"Na\\x7f\""), std::string::npos)
        << choice.message;
}

TEST(PlainCaption, DropsTheAccessKeyMarkOnly)
{
    EXPECT_EQ(PlainCaption("&Wide"), "Wide");
    EXPECT_EQ(PlainCaption("Na&rrow"), "Narrow");
    EXPECT_EQ(PlainCaption("R&&D"), "R&D");
    EXPECT_EQ(PlainCaption("&&&X"), "&X");
    EXPECT_EQ(PlainCaption("end&"), "end");
    EXPECT_EQ(PlainCaption(""), "");
}

TEST(ChooseByNumber, CountsFromTheFirstPresetsNumber)
{
    EXPECT_EQ(ChooseByNumber(kDefaults, 2).index, 1);
    EXPECT_EQ(ChooseByNumber(kDefaults, -5).fault, Fault::OutOfRange);
    EXPECT_EQ(ChooseByNumber({}, 1).fault, Fault::OutOfRange);
}

}  // namespace
}  // namespace tarvik::control
