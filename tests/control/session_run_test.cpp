// The run every copy goes through, on the scripted comm functions: what opening takes,
// and at the end that the callers are answered before the restore pair goes out, once.

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "control/session_run.h"
#include "tests/support/fake_comm.h"

namespace tarvik::control {
namespace {

using test::FakeComm;

// Notes each start and end of the serving, with what had gone out on the wire by then.
class Log : public Serving {
public:
    explicit Log(const FakeComm& comm) : m_comm(comm) {}
    void Start() override { events.push_back("start after [" + m_comm.m_sent + "]"); }
    void End() override { events.push_back("end after [" + m_comm.m_sent + "]"); }

    std::vector<std::string> events;

private:
    const FakeComm& m_comm;
};

Settings Stored()
{
    Settings settings;
    settings.presets = {{{"&Wide", 100, 3000}, {"&Sync", 1100, 2300}, {"&Narrow", 1500, 2300}}};
    settings.options = {.restoreSpace = 1800, .restoreMark = 1600, .topmost = 0, .savepos = 0};
    return settings;
}

class Run : public testing::Test {
protected:
    FakeComm m_comm;
    Log m_log{m_comm};
    KamSession m_session{m_comm};
    SessionRun m_run{m_session, m_log};
};

TEST_F(Run, OpensWithTheSettingsAndSendsNothing)
{
    ASSERT_TRUE(m_run.Open(Stored()).Ok());
    const SessionView& view = m_session.View();
    EXPECT_EQ(view.presets, Stored().presets);
    EXPECT_EQ(view.restorePair, (RestorePair{.mark = 1600, .space = 1800}));
    EXPECT_EQ(view.link.kind, LinkState::Kind::Ready);
    EXPECT_TRUE(view.shown.IsNone());
    m_run.Serve();
    EXPECT_EQ(m_log.events, std::vector<std::string>{"start after []"});
    EXPECT_EQ(m_comm.m_sent, "");
}

TEST_F(Run, TheEndAnswersTheCallersBeforeTheRestorePairGoesOutOnce)
{
    ASSERT_TRUE(m_run.Open(Stored()).Ok());
    m_session.Select(2);
    EXPECT_TRUE(m_run.Finish());
    EXPECT_FALSE(m_run.Finish());
    EXPECT_EQ(m_log.events, (std::vector<std::string>{"end after [MARK 1500\rSPACE 2300\r]",
                                                      "end after [MARK 1500\rSPACE 2300\rMARK 1600\rSPACE 1800\r]"}));
    EXPECT_EQ(m_comm.m_sent, "MARK 1500\rSPACE 2300\rMARK 1600\rSPACE 1800\r");
    EXPECT_TRUE(m_session.View().Restored());
}

// Before the opening there is no table to restore from; a copy that yields to a window
// leaves the KAM as it is. The callers are answered all the same.
TEST_F(Run, NoRestoreBeforeTheOpeningOrWhenAWindowTakesOver)
{
    EXPECT_FALSE(m_run.Finish());
    ASSERT_TRUE(m_run.Open(Stored()).Ok());
    m_session.Select(0);
    EXPECT_FALSE(m_run.Finish(false));
    EXPECT_EQ(m_log.events, (std::vector<std::string>{"end after []", "end after [MARK 0100\rSPACE 3000\r]"}));
    EXPECT_EQ(m_comm.m_sent, "MARK 0100\rSPACE 3000\r");
    EXPECT_EQ(m_session.View().Selection(), 0);
}

// A close with the adapter gone: the restore pair cannot go out, and the end says so.
TEST_F(Run, TheEndSaysWhenTheRestorePairCouldNotGoOut)
{
    ASSERT_TRUE(m_run.Open(Stored()).Ok());
    m_session.Select(1);
    EXPECT_EQ(m_run.RestoreFailure(), "");
    m_comm.m_writes = {{false, 0}};
    m_comm.m_failErrno = ENXIO;
    EXPECT_TRUE(m_run.Finish());
    EXPECT_EQ(m_run.RestoreFailure(), "the restore pair could not go out: Not sent, no such device: /dev/fake-COM1 (COM1)");
}

TEST_F(Run, TheEndSaysNothingWhenTheRestorePairWentOut)
{
    ASSERT_TRUE(m_run.Open(Stored()).Ok());
    EXPECT_TRUE(m_run.Finish());
    EXPECT_EQ(m_run.RestoreFailure(), "");
}

}  // namespace
}  // namespace tarvik::control
