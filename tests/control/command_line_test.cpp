// The command line: every option, the refusals and what each asks the program to do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "control/command_line.h"
#include "control/printable.h"

namespace tarvik::control {
namespace {

using test::CaseName;

using Action = Command::Action;

// One command line and what ParseCommandLine must make of it. The args leave out the program name,
// which the test puts in front. An empty inText is found at position 0 of any text, so such a case
// checks only action and preset.
struct LineCase {
    std::vector<std::string> args;
    Action action;
    std::string preset;
    std::string inText;  // part of the help, version or usage text
};

// Puts one space between arguments; the first gets none because joined is still empty then.
// {"--preset", "2"} becomes "--preset 2", which labels both a failure and the case itself.
std::string Joined(const std::vector<std::string>& args)
{
    std::string joined;
    for (const std::string& a : args)
        joined += (joined.empty() ? "" : " ") + a;
    return joined;
}

class CommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, ReadsEachOptionAndRefusesTheRest)
{
    const LineCase& c = GetParam();
    // The parser is handed the whole argument list, so the program name takes element 0. The case
    // without arguments therefore still passes a list of one.
    std::vector<std::string> arguments{"tarvik"};
    arguments.insert(arguments.end(), c.args.begin(), c.args.end());
    const Command command = ParseCommandLine(arguments);
    EXPECT_EQ(command.action, c.action) << Joined(c.args);
    EXPECT_EQ(command.preset, c.preset);
    EXPECT_NE(command.text.find(c.inText), std::string::npos) << command.text;
    if (c.action == Action::Usage) {
        // One line that names the valid choices.
        EXPECT_EQ(Printable(command.text), command.text);
        // The bound makes the case with the 5000-byte argument prove something: a text that
        // repeated the argument could not stay under it.
        EXPECT_LT(command.text.size(), 300);
        EXPECT_NE(command.text.find("--preset NAME|N, --list, --status, --restore"), std::string::npos);
    }
}

// A preset is expected just as typed, "&Wide" with its mark and "2" as text, since finding the
// preset it names is a later step. Each refused line expects an empty preset, even "--preset 1
// --preset 2", so nothing half read is left in the command.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    testing::Values(LineCase{{}, Action::Window, {}, {}},
                    LineCase{{"--help"}, Action::Help, {}, "--restore"},
                    LineCase{{"-h"}, Action::Help, {}, "--preset <NAME|N>"},
                    LineCase{{"--version"}, Action::Version, {}, "tarvik 1.0.0.1"},
                    LineCase{{"-v"}, Action::Version, {}, "1.0.0.1"},
                    LineCase{{"--preset", "2"}, Action::Preset, "2", {}},
                    LineCase{{"--preset=&Wide"}, Action::Preset, "&Wide", {}},
                    LineCase{{"--preset", "narrow band"}, Action::Preset, "narrow band", {}},
                    LineCase{{"--list"}, Action::List, {}, {}},
                    LineCase{{"--status"}, Action::Status, {}, {}},
                    LineCase{{"--restore"}, Action::Restore, {}, {}},
                    // Help wins over everything else, as users expect of it.
                    LineCase{{"--list", "--help"}, Action::Help, {}, "--list"},
                    LineCase{{"--bogus"}, Action::Usage, {}, "Unknown option 'bogus'"},
                    LineCase{{"-x"}, Action::Usage, {}, "'x'"},
                    LineCase{{"--preset"}, Action::Usage, {}, "Missing value after '--preset'"},
                    LineCase{{"--preset="}, Action::Usage, {}, "--preset needs"},
                    LineCase{{"--list", "--status"}, Action::Usage, {}, "not --list and --status"},
                    LineCase{{"--preset", "1", "--preset", "2"}, Action::Usage, {}, "one option at a time"},
                    LineCase{{"wide"}, Action::Usage, {}, "unexpected argument \"wide\""},
                    LineCase{{"--restore", "now"}, Action::Usage, {}, "\"now\""},
                    // What the caller typed comes back printable, and a huge argument not at all.
                    LineCase{{"--\x1b[2J"}, Action::Usage, {}, "'\\x1b[2J'"},
                    LineCase{{"a\tb\u009b"}, Action::Usage, {}, "\"a\\tb\\u009b\""},
                    LineCase{{std::string(5000, 'w')}, Action::Usage, {}, "a name of 5000 bytes"}),
    [](const testing::TestParamInfo<LineCase>& p) {
        // Test names must be unique and plain, while these arguments hold dashes, spaces and
        // control characters, so CaseName gets the index as well as the text.
        return CaseName(p.index, Joined(p.param.args));
    });

}  // namespace
}  // namespace tarvik::control
