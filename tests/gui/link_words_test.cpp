// The one reading of an errno as a problem, by the step it came from, and the one table of
// words for each problem that the link line and the port messages share.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "words/link_text.h"

namespace tarvik::platform {
namespace {

TEST(ProblemOf, TheStepDecidesWhatAnErrnoMeans)
{
    struct {
        PortStep step;
        int error;
        LinkProblem problem;
    } cases[] = {
        {PortStep::Open, 0, LinkProblem::None},
        {PortStep::Open, ENOENT, LinkProblem::NoDevice},
        {PortStep::Open, EACCES, LinkProblem::PermissionDenied},
        {PortStep::Open, EWOULDBLOCK, LinkProblem::Busy},
        {PortStep::Open, ENOTTY, LinkProblem::NotSerial},
        // Nothing was open yet: not a hang-up.
        {PortStep::Open, EIO, LinkProblem::Other},
        {PortStep::SetState, EIO, LinkProblem::Other},
        {PortStep::BuildState, EINVAL, LinkProblem::BadSettings},
        {PortStep::BuildState, 0, LinkProblem::BadSettings},
        {PortStep::Write, EIO, LinkProblem::HungUp},
        {PortStep::Write, EBADF, LinkProblem::HungUp},
        {PortStep::Write, ETIMEDOUT, LinkProblem::NotAcceptingData},
        {PortStep::Write, ENXIO, LinkProblem::NoDevice},
        {PortStep::Read, ENXIO, LinkProblem::HungUp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProblemOf(c.step, c.error), c.problem) << static_cast<int>(c.step) << " " << c.error;
}

TEST(ProblemWords, EveryProblemHasItsWordsAndOtherTheSystemsText)
{
    EXPECT_EQ(ProblemWords(LinkProblem::None, 0), "");
    for (int i = 1; i < kLinkProblemCount - 1; ++i)
        EXPECT_FALSE(ProblemWords(static_cast<LinkProblem>(i), EIO).empty()) << i;
    EXPECT_EQ(ProblemWords(LinkProblem::Other, EIO), std::strerror(EIO));
    // The link line and the port message say the same.
    LinkState state{.kind = LinkState::Kind::Closed, .problem = LinkProblem::BadSettings, .error = EINVAL,
                    .device = "/dev/ttyS0", .port = 0, .holder = {}};
    EXPECT_EQ(LinkStateWhat(state), "Port closed, the stored port settings cannot be used");
}

// Busy names the other program where the system told who holds the device.
TEST(ProblemWords, BusyNamesTheHolderWhereItIsKnown)
{
    EXPECT_EQ(ProblemWords(LinkProblem::Busy, EWOULDBLOCK, {4711, "minicom"}), "busy, held by minicom (process 4711)");
    EXPECT_EQ(ProblemWords(LinkProblem::Busy, EWOULDBLOCK, {4711, ""}),
              "busy, held by another program (process 4711)");
    EXPECT_EQ(ProblemWords(LinkProblem::Busy, EBUSY, {}), "busy, held by another program");
    const LinkState state{.kind = LinkState::Kind::NotSent, .problem = LinkProblem::Busy, .error = EWOULDBLOCK,
                          .device = "/dev/ttyUSB0", .port = 1, .holder = {812, "picocom"}};
    EXPECT_EQ(LinkStateText(state), "Not sent, busy, held by picocom (process 812): /dev/ttyUSB0 (COM2)");
}

}  // namespace
}  // namespace tarvik::platform
