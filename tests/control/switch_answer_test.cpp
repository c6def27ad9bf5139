// What a caller is told of its own switch: the status and text of that switch's outcome,
// never another's, and nothing while the KAM may still answer.

#include <gtest/gtest.h>

#include "control/exit_status.h"
#include "control/switch_answer.h"

namespace tarvik::control {
namespace {

using Kind = LinkState::Kind;

LinkState Link(Kind kind)
{
    return {.kind = kind, .problem = LinkProblem::None, .error = 0, .device = "/dev/ttyUSB0", .port = 0, .holder = {}};
}

TEST(SwitchAnswer, EachCallerHearsItsOwnSwitch)
{
    struct {
        Kind kind;
        std::optional<int> status;
        std::string text;
    } cases[] = {
        {Kind::Sent, std::nullopt, ""},
        {Kind::Acknowledged, kExitOk, ""},
        {Kind::Refused, kExitRefused, "Refused by the KAM (EH?): /dev/ttyUSB0 (COM1)"},
        {Kind::Unconfirmed, kExitUnconfirmed, "Sent, no answer: /dev/ttyUSB0 (COM1)"},
    };
    for (const auto& c : cases) {
        SessionView view;
        // The latest switch was acknowledged; the one asked about is the older one.
        view.link = Link(Kind::Acknowledged);
        view.switches = {{.id = 7, .target = SwitchTarget::ForPreset(0), .state = Link(c.kind), .wentOut = true},
                         {.id = 8, .target = SwitchTarget::ForPreset(1), .state = Link(Kind::Acknowledged), .wentOut = true}};
        const std::optional<SwitchAnswer> answer = AnswerOf(view, 7);
        ASSERT_EQ(answer.has_value(), c.status.has_value()) << static_cast<int>(c.kind);
        if (answer) {
            EXPECT_EQ(answer->status, *c.status) << static_cast<int>(c.kind);
            EXPECT_EQ(answer->text, c.text) << static_cast<int>(c.kind);
        }
    }
}

TEST(SwitchAnswer, ASwitchTooOldToBeListedIsUnconfirmed)
{
    SessionView view;
    view.link = Link(Kind::Acknowledged);
    const std::optional<SwitchAnswer> answer = AnswerOf(view, 3);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, kExitUnconfirmed);
}

}  // namespace
}  // namespace tarvik::control
