// The command line: every option, the refusals and what each asks the program to do.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "control/command_line.h"
#include "control/printable.h"

namespace tarvik::control {
namespace {

using test::CaseName;

using Action = Command::Action;

struct LineCase {
    QStringList args;
    Action action;
    QString preset;
    QString inText;  // part of the help, version or usage text
};

class CommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, ReadsEachOptionAndRefusesTheRest)
{
    const LineCase& c = GetParam();
    const Command command = ParseCommandLine(QStringList{QStringLiteral("tarvik")} + c.args);
    EXPECT_EQ(command.action, c.action) << c.args.join(' ').toStdString();
    EXPECT_EQ(command.preset, c.preset);
    EXPECT_TRUE(command.text.contains(c.inText)) << command.text.toStdString();
    if (c.action == Action::Usage) {
        // One line that names the valid choices.
        EXPECT_EQ(Printable(command.text), command.text);
        EXPECT_LT(command.text.size(), 300);
        EXPECT_TRUE(command.text.contains("--preset NAME|N, --list, --status, --restore"));
    }
}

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
                    LineCase{{QString(5000, QLatin1Char('w'))}, Action::Usage, {}, "a name of 5000 bytes"}),
    [](const testing::TestParamInfo<LineCase>& p) {
        return CaseName(p.index, p.param.args.join(' ').toStdString());
    });

}  // namespace
}  // namespace tarvik::control
