// The link as the operator sees it: what each answer of the KAM makes of a selection, and
// the states the port's failures lead to, on the scripted comm functions.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/kam_link.h"
#include "tests/support/fake_comm.h"

namespace tarvik {
namespace {

using Kind = LinkState::Kind;
using test::FakeComm;

TEST(KamAnswers, WhatEachAnswerMeans)
{
    struct {
        const char* name;
        std::string bytes;
        bool heard, refused;
    } cases[] = {
        {"echo and prompt", "MARK 0100\r\ncmd:", true, false},
        {"prompt alone (echo off)", "\r\ncmd:", true, false},
        {"prompt split over two reads", "\r\ncm", false, false},
        {"refused", "MARK 12000\r\nMARK 12000\r\n     ^\r\nEH?\r\ncmd:", true, true},
        {"silence", "", false, false},
        {"noise without a line end", std::string(100000, 'x'), false, false},
        {"noise then the prompt", std::string(100000, 'x') + "\r\ncmd:", true, false},
    };
    for (const auto& c : cases) {
        KamAnswers answers;
        answers.Feed(c.bytes);
        EXPECT_EQ(answers.Heard(), c.heard) << c.name;
        EXPECT_EQ(answers.Refused(), c.refused) << c.name;
    }
    KamAnswers split;
    split.Feed("\r\ncm");
    split.Feed("d:");
    EXPECT_TRUE(split.Heard());
    split.Reset();
    EXPECT_FALSE(split.Heard());
}

class KamLinkFake : public testing::Test {
protected:
    // A selection's two commands as the window sends them.
    void Send()
    {
        m_link.BeginSend();
        m_port.WritePort("MARK 0100\r");
        m_port.WritePort("SPACE 3000\r");
        m_link.EndSend();
    }

    FakeComm m_comm;
    SerialPort m_port{m_comm};
    KamLink m_link{m_port};
    const PortSettings m_settings{0, 5, 1, 0, 1};
};

TEST_F(KamLinkFake, SentThenHeardOrRefusedByWhatTheKamAnswers)
{
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    EXPECT_EQ(m_link.State().kind, Kind::Ready);
    EXPECT_EQ(m_link.State().device, "/dev/fake-COM1");
    Send();
    EXPECT_EQ(m_link.State().kind, Kind::Sent);
    m_comm.m_answers = {"MARK 0100\r\ncmd:"};
    EXPECT_TRUE(m_link.OnReadable());
    EXPECT_EQ(m_link.State().kind, Kind::Acknowledged);
    EXPECT_FALSE(m_link.OnReadable()) << "nothing new, nothing changed";

    // An answer already in when the window looks counts for the selection it follows.
    m_comm.m_answers = {"MARK 0100\r\nMARK 0100\r\n^\r\nEH?\r\ncmd:"};
    Send();
    EXPECT_EQ(m_link.State().kind, Kind::Refused);
    Send();
    EXPECT_EQ(m_link.State().kind, Kind::Sent) << "a new selection starts without the old answers";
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
    EXPECT_TRUE(m_link.Reconnect(m_settings));
    Send();
    EXPECT_EQ(m_link.State().kind, Kind::Sent);

    m_link.Close();
    EXPECT_FALSE(m_link.Open({0, 99, 1, 0, 1}).Ok());
    EXPECT_EQ(m_link.State().problem, LinkProblem::BadSettings);
    EXPECT_FALSE(m_link.MayComeBack());
    m_comm.m_log.clear();
    EXPECT_FALSE(m_link.Reconnect({0, 99, 1, 0, 1}));
    EXPECT_TRUE(m_comm.m_log.empty()) << "settings that cannot work are not tried on every click";
}

TEST_F(KamLinkFake, ASelectionThatDidNotGoOutNeverLooksSent)
{
    struct {
        const char* name;
        std::deque<FakeComm::WriteResult> writes;
        int errnoOfFailure;
        LinkProblem problem;
        bool stillOpen;
    } cases[] = {
        {"stalled line", {{true, 0}}, ETIMEDOUT, LinkProblem::NotAcceptingData, true},
        {"device gone", {{false, 0}}, EIO, LinkProblem::HungUp, false},
        {"only the space failed", {{true, 10}, {false, 0}}, EIO, LinkProblem::HungUp, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_link.Open(m_settings).Ok()) << c.name;
        m_comm.m_writes = c.writes;
        m_comm.m_failErrno = c.errnoOfFailure;
        Send();
        EXPECT_EQ(m_link.State().kind, Kind::NotSent) << c.name;
        EXPECT_EQ(m_link.State().problem, c.problem) << c.name;
        EXPECT_EQ(m_link.IsOpen(), c.stillOpen) << c.name;
        m_link.Close();
    }
    // With the port closed and nothing to reopen, the reason it closed stays the reason.
    m_comm.m_failAt = FakeComm::Step::Open;
    m_comm.m_failErrno = ENOENT;
    m_link.Open(m_settings);
    Send();
    EXPECT_EQ(m_link.State(), (LinkState{Kind::NotSent, LinkProblem::NoDevice, ENOENT, "/dev/fake-COM1", 0, {}}));
}

TEST_F(KamLinkFake, AHangUpClosesThePortAndTheLinkSaysSo)
{
    ASSERT_TRUE(m_link.Open(m_settings).Ok());
    Send();
    m_comm.m_answers = {"MARK 0100\r\n", ""};
    EXPECT_TRUE(m_link.OnReadable());
    EXPECT_FALSE(m_link.IsOpen());
    EXPECT_EQ(m_link.State().kind, Kind::Closed);
    EXPECT_EQ(m_link.State().problem, LinkProblem::HungUp);
    EXPECT_TRUE(m_link.MayComeBack());
}

}  // namespace
}  // namespace tarvik
