// The link as the operator sees it: what each answer of the KAM makes of a selection, and
// the states the port's failures lead to, on the scripted comm functions.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "core/kam_link.h"
#include "tests/support/fake_comm.h"

namespace tarvik {
namespace {

using Kind = LinkState::Kind;
using test::FakeComm;

// The KAM's answers as kamsim and a real KAM give them, each matched to the line it answers.
TEST(KamAnswers, EachAnswerGoesToTheLineItAnswers)
{
    using Answer = KamAnswers::Answer;
    // The KAM repeats a refused line above the caret, so the text stands here twice, first as the
    // echo and then as part of the refusal. One prompt ends it all, and it must give one refused
    // answer, not two.
    const std::string refusal = "MARK 12000\r\nMARK 12000\r\n     ^\r\nEH?\r\ncmd:";
    struct {
        const char* name;
        // Each piece goes in with its own Feed call. A cut may fall inside a prompt, as with "cm"
        // and then "d:", and the two halves must still make one answer.
        std::vector<std::string> pieces;
        // Line id and refused flag of each answer, in order, gathered over all the pieces of the
        // case.
        std::vector<Answer> answered;
    } cases[] = {
        {"echo and prompt", {"MARK 0100\r\ncmd:"}, {{1, false}}},
        {"prompt alone (echo off)", {"\r\ncmd:"}, {{1, false}}},
        {"prompt split over two reads", {"MARK 0100\r\ncm", "d:"}, {{1, false}}},
        {"two pairs in one read, echo on",
         {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:MARK 1100\r\ncmd:SPACE 2300\r\ncmd:"},
         {{1, false}, {2, false}, {3, false}, {4, false}}},
        {"two pairs in one read, echo off", {"\r\ncmd:\r\ncmd:\r\ncmd:\r\ncmd:"},
         {{1, false}, {2, false}, {3, false}, {4, false}}},
        {"a refusal of the second line", {"MARK 0100\r\ncmd:SPACE 3000\r\nSPACE 3000\r\n ^\r\nEH?\r\ncmd:"},
         {{1, false}, {2, true}}},
        {"a refusal with the echo off", {"\r\ncmd:\r\nSPACE 3000\r\n ^\r\nEH?\r\ncmd:\r\ncmd:"},
         {{1, false}, {2, true}, {3, false}}},
        {"silence", {""}, {}},
        {"a stall after the first pair", {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:"}, {{1, false}, {2, false}}},
        {"noise, then the prompt on the same line", {std::string(100000, 'x') + "cmd:"}, {{1, false}}},
        {"noise on a line of its own", {std::string(100000, 'x') + "\r\ncmd:"}, {{1, false}}},
        {"the KAM missed a line: its echo names the next", {"MARK 1100\r\ncmd:"}, {{3, false}}},
        {"an echo of nothing sent answers nothing", {"MARK 7777\r\ncmd:"}, {}},
        {"once the echo is seen on, a bare prompt answers nothing",
         {"MARK 0100\r\ncmd:", "\r\ncmd:", "SPACE 3000\r\ncmd:"}, {{1, false}, {2, false}}},
    };
    for (const auto& c : cases) {
        // A new object for each case, because whether the echo has been seen on changes what a
        // bare prompt means, and that must not carry over from the case before.
        KamAnswers answers;
        answers.Expect(1, "MARK 0100");
        answers.Expect(2, "SPACE 3000");
        answers.Expect(3, "MARK 1100");
        answers.Expect(4, "SPACE 2300");
        std::vector<Answer> answered;
        for (const std::string& piece : c.pieces)
            for (const Answer& a : answers.Feed(piece))
                answered.push_back(a);
        EXPECT_EQ(answered, c.answered) << c.name;
        // An answer uses up its line, so a later prompt cannot be counted for the same line again.
        for (const Answer& a : answered)
            EXPECT_FALSE(answers.Waiting(a.line)) << c.name;
    }

    KamAnswers refused;
    refused.Expect(9, "MARK 12000");
    EXPECT_EQ(refused.Feed(refusal), (std::vector<Answer>{{9, true}}));
}

TEST(KamAnswers, AnswersAfterANewOpeningOrBeyondTheLimitAnswerNothingOld)
{
    KamAnswers answers;
    answers.Expect(1, "MARK 0100");
    EXPECT_TRUE(answers.Feed("MARK 01").empty());
    // Forget drops the waiting lines and also the unfinished "MARK 01", which would otherwise join
    // the "00" fed next into a whole echo.
    answers.Forget();
    EXPECT_FALSE(answers.Waiting(1));
    EXPECT_TRUE(answers.Feed("00\r\ncmd:").empty()) << "half a line from before the opening is no echo";
    answers.Expect(2, "MARK 0100");
    // A bare prompt counts here, which it would not do once an echo had been seen on, so nothing
    // from before Forget still decides how prompts are read.
    EXPECT_EQ(answers.Feed("\r\ncmd:"), (std::vector<KamAnswers::Answer>{{2, false}}));

    for (KamAnswers::LineId id = 10; id < 10 + KamAnswers::kMaxWaiting + 1; ++id)
        answers.Expect(id, "MARK 0100");
    EXPECT_FALSE(answers.Waiting(10)) << "the oldest is let go";
    EXPECT_TRUE(answers.Waiting(11));
}

// Drives a link over the scripted comm with a clock that moves only through Pass, so the time
// limits can be tested to the millisecond without real waiting.
class KamLinkFake : public testing::Test {
protected:
    // A selection's two commands as the switch writes them.
    SwitchId Send(const char* mark = "MARK 0100\r", const char* space = "SPACE 3000\r",
                  SwitchTarget target = SwitchTarget::ForPreset(0))
    {
        // Lines written between BeginSwitch and EndSwitch belong to this switch, and its id is how
        // a test later finds the outcome.
        const SwitchId id = m_link.BeginSwitch(target);
        m_link.WriteLine(mark);
        m_link.WriteLine(space);
        m_link.EndSwitch();
        return id;
    }
    SwitchOutcome OutcomeOf(SwitchId id) const
    {
        for (const SwitchOutcome& s : m_link.Switches())
            if (s.id == id)
                return s;
        // ADD_FAILURE does not end the test, so an empty outcome is returned and the caller's own
        // checks go on.
        ADD_FAILURE() << "no switch " << id;
        return {};
    }
    void Pass(std::chrono::milliseconds time)
    {
        // The clock moves before the wake, since OnWake judges the time limits by the time it
        // reads then.
        m_now += time;
        m_link.OnWake();
    }

    // Declared in order of use: the port holds the comm, and the link holds the port and reads
    // m_now. Destruction runs backwards, so the link goes while the others still exist.
    FakeComm m_comm;
    SerialPort m_port{m_comm};
    KamLink::Clock::time_point m_now{};
    KamLink m_link{m_port, [this] { return m_now; }};
    // Port, baud rate, data bits, parity and handshake, in that order. Port 0 is the device the
    // link reports as /dev/fake-COM1.
    const PortSettings m_settings{0, 5, 1, 0, 1};
};

using std::chrono::milliseconds;

// Two switches back to back (Wide, then Sync), then what the KAM said, in the pieces it
// came in: each switch gets the answers to its own lines, never the other's.
TEST_F(KamLinkFake, EachSwitchGetsTheAnswersToItsOwnLines)
{
    struct {
        const char* name;
        std::vector<std::string> pieces;
        // What each switch has come to once the full second is over.
        Kind first, second;
    } cases[] = {
        {"two pairs in one read, echo on", {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:MARK 1100\r\ncmd:SPACE 2300\r\ncmd:"},
         Kind::Acknowledged, Kind::Acknowledged},
        {"two pairs in one read, echo off", {"\r\ncmd:\r\ncmd:\r\ncmd:\r\ncmd:"}, Kind::Acknowledged,
         Kind::Acknowledged},
        {"the first pair's second line refused, echo on",
         {"MARK 0100\r\ncmd:SPACE 3000\r\nSPACE 3000\r\n ^\r\nEH?\r\ncmd:", "MARK 1100\r\ncmd:SPACE 2300\r\ncmd:"},
         Kind::Refused, Kind::Acknowledged},
        {"the first pair's second line refused, echo off",
         {"\r\ncmd:\r\nSPACE 3000\r\n ^\r\nEH?\r\ncmd:\r\ncmd:", "\r\ncmd:"}, Kind::Refused, Kind::Acknowledged},
        {"a stall after the first pair: its answer comes after the second was written, echo on",
         {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:"}, Kind::Acknowledged, Kind::Unconfirmed},
        {"a stall after the first pair, echo off", {"\r\ncmd:\r\ncmd:"}, Kind::Acknowledged, Kind::Unconfirmed},
        {"only the first line answered", {"\r\ncmd:"}, Kind::Unconfirmed, Kind::Unconfirmed},
        {"silence", {}, Kind::Unconfirmed, Kind::Unconfirmed},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_link.Open(m_settings).Ok()) << c.name;
        // Both pairs are written before any answer is read, so four lines wait at once and the
        // answers have to be shared out between two switches.
        const SwitchId first = Send();
        const SwitchId second = Send("MARK 1100\r", "SPACE 2300\r", SwitchTarget::ForPreset(1));
        EXPECT_EQ(m_link.State().kind, Kind::Sent) << c.name;
        // The silent case has no pieces at all rather than an empty one, because an empty read
        // means a hang-up here.
        m_comm.m_answers.assign(c.pieces.begin(), c.pieces.end());
        for (size_t i = 0; i < c.pieces.size(); ++i)
            m_link.OnReadable();
        // Nothing is "no answer" before its second has passed.
        Pass(milliseconds(999));
        for (SwitchId id : {first, second})
            if (OutcomeOf(id).state.kind == Kind::Unconfirmed)
                ADD_FAILURE() << c.name << ": unconfirmed before the second passed";
        // 999 + 1 ms makes exactly the second, so the limit itself already counts as passed.
        Pass(milliseconds(1));
        EXPECT_EQ(OutcomeOf(first).state.kind, c.first) << c.name;
        EXPECT_EQ(OutcomeOf(second).state.kind, c.second) << c.name;
        // wentOut speaks of the writing alone, so it holds for refused and unconfirmed switches
        // too.
        EXPECT_TRUE(OutcomeOf(first).wentOut && OutcomeOf(second).wentOut) << c.name;
        EXPECT_EQ(m_link.State().kind, c.second) << c.name << ": the link reads as its latest switch";
        // With nothing left to wait for, the link asks for no wake, which is what -1 means.
        EXPECT_EQ(m_link.NextWake(), milliseconds(-1)) << c.name;
        m_link.Close();
    }
}

TEST_F(KamLinkFake, AHeldLineWaitsWithoutBlockingAndIsAnsweredWithinASecondOfItsWriting)
{
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    // Each line handed over tries the line again; the script takes nothing more until room.
    m_comm.m_writes = {{true, 4}, {true, 0}, {true, 0}};
    // The pair is 10 + 11 = 21 bytes. The script takes 4 and then nothing, so 17 bytes are held
    // when Send returns.
    const SwitchId id = Send();
    EXPECT_TRUE(m_link.WantsWritable());
    EXPECT_EQ(m_link.NextWake(), milliseconds(SerialPort::kWriteBoundMs));
    EXPECT_EQ(m_comm.m_waitedMs, 0) << "nothing waited on the line";
    EXPECT_EQ(OutcomeOf(id).state.kind, Kind::Sent);
    EXPECT_FALSE(OutcomeOf(id).wentOut);

    // Room after 1.5 s: the rest goes, in order; the answers come 0.9 s after that.
    Pass(milliseconds(1500));
    EXPECT_FALSE(m_link.WantsWritable());
    EXPECT_EQ(m_comm.m_sent, "MARK 0100\rSPACE 3000\r");
    EXPECT_TRUE(OutcomeOf(id).wentOut);
    // This is 2.4 s after the selection but 0.9 s after the last byte went out. Were the second
    // counted from the selection, the switch would already be unconfirmed.
    Pass(milliseconds(900));
    m_comm.m_answers = {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:"};
    m_link.OnReadable();
    EXPECT_EQ(OutcomeOf(id).state.kind, Kind::Acknowledged);

    // Held past the bound: not sent, and the line after it is tried once, not waited for.
    m_comm.m_writes = {{true, 0}, {true, 0}, {true, 0}, {true, 0}};
    m_comm.m_sent.clear();
    const SwitchId held = Send();
    // Reaching the bound exactly is enough to give the held line up.
    Pass(milliseconds(SerialPort::kWriteBoundMs));
    EXPECT_EQ(m_comm.m_sent, "");
    EXPECT_EQ(OutcomeOf(held).state.kind, Kind::NotSent);
    EXPECT_EQ(OutcomeOf(held).state.problem, LinkProblem::NotAcceptingData);
    EXPECT_FALSE(m_link.WantsWritable());
    EXPECT_EQ(m_link.State().kind, Kind::NotSent);
}

// The KAM reads the pair only after its second (a stall that ends): the caller was told
// unconfirmed and stays so; the link shows the answer, and it goes to no later switch.
TEST_F(KamLinkFake, AnAnswerAfterTheSecondIsShownButChangesNoOutcome)
{
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    const SwitchId id = Send();
    Pass(KamLink::kAnswerBound);
    EXPECT_EQ(m_link.State().kind, Kind::Unconfirmed);
    m_comm.m_answers = {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:"};
    // True tells the caller that the link's state changed, here from unconfirmed to acknowledged.
    EXPECT_TRUE(m_link.OnReadable());
    EXPECT_EQ(OutcomeOf(id).state.kind, Kind::Unconfirmed);
    EXPECT_EQ(m_link.State().kind, Kind::Acknowledged);

    const SwitchId next = Send("MARK 1100\r", "SPACE 2300\r");
    Pass(KamLink::kAnswerBound);
    EXPECT_EQ(m_link.State().kind, Kind::Unconfirmed);
    // Late again, on a second switch: the first pair's answers were used up and did not leave the
    // count one pair behind.
    m_comm.m_answers = {"MARK 1100\r\ncmd:SPACE 2300\r\ncmd:"};
    m_link.OnReadable();
    EXPECT_EQ(OutcomeOf(next).state.kind, Kind::Unconfirmed);
    EXPECT_EQ(m_link.State().kind, Kind::Acknowledged);
}

TEST_F(KamLinkFake, AHangUpAfterOneLineLeavesTheOtherNotSent)
{
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    m_comm.m_writes = {{true, 10}, {false, 0}};
    m_comm.m_failErrno = EIO;
    const SwitchId id = Send();
    EXPECT_EQ(OutcomeOf(id).state.kind, Kind::NotSent);
    EXPECT_EQ(OutcomeOf(id).state.problem, LinkProblem::HungUp);
    // The mark's 10 bytes were taken, but a switch has gone out only when both its lines have.
    EXPECT_FALSE(OutcomeOf(id).wentOut);
    EXPECT_FALSE(m_link.IsOpen());

    // Both written, then the hang-up: no answer can come, and none is claimed.
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    const SwitchId both = Send();
    // One answer, then the empty read that stands for the hang-up. A single OnReadable takes in
    // both.
    m_comm.m_answers = {"MARK 0100\r\ncmd:", ""};
    EXPECT_TRUE(m_link.OnReadable());
    // One answer of two confirms nothing, and the hang-up settles the switch at once, with the
    // clock not moved.
    EXPECT_EQ(OutcomeOf(both).state.kind, Kind::Unconfirmed);
    EXPECT_EQ(m_link.State().kind, Kind::Closed);
    EXPECT_EQ(m_link.State().problem, LinkProblem::HungUp);
    EXPECT_TRUE(m_link.MayComeBack());
}

TEST_F(KamLinkFake, AnAnswerFromBeforeAReopeningAnswersNothingAfterIt)
{
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    const SwitchId before = Send();
    m_link.Close();
    // Closing settles a waiting switch straight away: it was written, but no answer can reach it
    // any more.
    EXPECT_EQ(OutcomeOf(before).state.kind, Kind::Unconfirmed);
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    EXPECT_EQ(m_link.State().kind, Kind::Ready);
    const SwitchId after = Send("MARK 1100\r", "SPACE 2300\r");
    // These are echoes of the old pair. If their prompts were simply counted, they would
    // acknowledge the new switch.
    m_comm.m_answers = {"MARK 0100\r\ncmd:SPACE 3000\r\ncmd:"};
    m_link.OnReadable();
    EXPECT_EQ(OutcomeOf(after).state.kind, Kind::Sent);
    Pass(KamLink::kAnswerBound);
    EXPECT_EQ(OutcomeOf(after).state.kind, Kind::Unconfirmed);
}

TEST_F(KamLinkFake, AFailedOpeningSaysWhyAndBadSettingsAreNotRetried)
{
    m_comm.m_failAt = FakeComm::Step::Open;
    m_comm.m_failErrno = EBUSY;
    EXPECT_FALSE(m_link.Open(m_settings).Ok());
    EXPECT_EQ(m_link.State(), (LinkState{Kind::Closed, LinkProblem::Busy, EBUSY, "/dev/fake-COM1", 0, {}}));
    EXPECT_TRUE(m_link.MayComeBack());
    // A click while down tries again; the selection then says what became of it.
    m_comm.m_failAt = FakeComm::Step::None;
    // The same settings may be tried again because the failure lay with the device being busy, not
    // with the settings.
    EXPECT_TRUE(m_link.Reconnect(m_settings));
    Send();
    EXPECT_EQ(m_link.State().kind, Kind::Sent);

    m_link.Close();
    EXPECT_FALSE(m_link.Open({0, 99, 1, 0, 1}).Ok());
    EXPECT_EQ(m_link.State().problem, LinkProblem::BadSettings);
    EXPECT_FALSE(m_link.MayComeBack());
    // Cleared so that an empty log afterwards proves Reconnect made no comm call at all, not even
    // an open.
    m_comm.m_log.clear();
    EXPECT_FALSE(m_link.Reconnect({0, 99, 1, 0, 1}));
    EXPECT_TRUE(m_comm.m_log.empty()) << "settings that cannot work are not tried on every click";
}

TEST_F(KamLinkFake, ASelectionThatDidNotGoOutNeverLooksSent)
{
    struct {
        const char* name;
        // One result per write attempt: whether it succeeded and how many bytes it took. {true, 0}
        // is a line that takes nothing, {false, 0} a failed write.
        std::deque<FakeComm::WriteResult> writes;
        int errnoOfFailure;
        LinkProblem problem;
        bool stillOpen;
    } cases[] = {
        {"stalled line", {{true, 0}, {true, 0}, {true, 0}, {true, 0}}, ETIMEDOUT, LinkProblem::NotAcceptingData, true},
        {"device gone", {{false, 0}}, EIO, LinkProblem::HungUp, false},
        {"only the space failed", {{true, 10}, {false, 0}}, EIO, LinkProblem::HungUp, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_link.Open(m_settings).Ok()) << c.name;
        m_comm.m_writes = c.writes;
        m_comm.m_failErrno = c.errnoOfFailure;
        const SwitchId id = Send();
        // Only the stalled line needs this time to be given up. The failed writes have settled
        // their switch within Send.
        Pass(milliseconds(SerialPort::kWriteBoundMs));
        EXPECT_EQ(m_link.State().kind, Kind::NotSent) << c.name;
        EXPECT_EQ(m_link.State().problem, c.problem) << c.name;
        // The whole state is compared, so the outcome keeps the same reason, error number and
        // device as the link shows.
        EXPECT_EQ(OutcomeOf(id).state, m_link.State()) << c.name;
        EXPECT_EQ(m_link.IsOpen(), c.stillOpen) << c.name;
        m_link.Close();
    }
    // With the port closed and nothing to reopen, the reason it closed stays the reason.
    m_comm.m_failAt = FakeComm::Step::Open;
    m_comm.m_failErrno = ENOENT;
    m_link.Open(m_settings);
    // Send does not reopen the port; that is left to Reconnect. The kind therefore becomes
    // NotSent, while problem, error number and device still come from the failed opening.
    Send();
    EXPECT_EQ(m_link.State(), (LinkState{Kind::NotSent, LinkProblem::NoDevice, ENOENT, "/dev/fake-COM1", 0, {}}));
}

}  // namespace
}  // namespace tarvik
