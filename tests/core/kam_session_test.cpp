// The KAM session on the scripted comm functions: what each act leaves in the state, what
// went out on the wire, and that observers hear of each change once, after the act.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "core/kam_session.h"
#include "tests/support/fake_comm.h"

namespace tarvik {
namespace {

using Kind = LinkState::Kind;
using test::FakeComm;

const Presets kPresets = {{{"&Wide", 100, 3000}, {"&Sync", 1100, 2300}, {"&Narrow", 1500, 2300}}};
const Options kOptions = {.restoreSpace = 1800, .restoreMark = 1600, .topmost = 0, .savepos = 0};

// Counts the notices and notes, at each, what had gone out on the wire by then, the view
// it carried and the facts it named.
class Notices : public SessionObserver {
public:
    explicit Notices(const FakeComm& comm) : m_comm(comm) {}
    void SessionChanged(const SessionView& view, const SessionChange& change) override
    {
        sentAtNotice.push_back(m_comm.m_sent);
        views.push_back(view);
        changes.push_back(change);
    }
    // The notices since the last call.
    size_t Take()
    {
        const size_t n = sentAtNotice.size();
        sentAtNotice.clear();
        views.clear();
        changes.clear();
        return n;
    }

    std::vector<std::string> sentAtNotice;
    std::vector<SessionView> views;
    std::vector<SessionChange> changes;

private:
    const FakeComm& m_comm;
};

// The event loop's part, as the session drives it.
class Watcher : public LinkWatcher {
public:
    void Follow(platform::CommHandle handle, const std::string& device) override
    {
        calls.push_back("follow " + std::to_string(handle) + " " + device);
    }
    void Stop() override { calls.push_back("stop"); }
    void Await(bool writable_, std::chrono::milliseconds after) override
    {
        writable = writable_;
        wake = after;
    }

    std::vector<std::string> calls;
    bool writable = false;
    std::chrono::milliseconds wake{-1};
};

class Session : public testing::Test {
protected:
    void SetUp() override
    {
        m_session.SetWatcher(&m_watcher);
        m_session.AddObserver(m_notices);
        m_session.ApplySettings(kPresets, kOptions);
        EXPECT_EQ(m_notices.Take(), 1u);
    }

    void Open()
    {
        ASSERT_TRUE(m_session.Open(PortSettings{.port = 0, .baudRate = 5, .dataBits = 1, .parity = 0,
                                                .handshake = kHandshakeHardware})
                        .Ok());
        EXPECT_EQ(m_notices.Take(), 1u);
        m_comm.m_log.clear();
        m_watcher.calls.clear();
    }

    // Moves the session's clock on and wakes it, as the watcher's timer would.
    void Pass(std::chrono::milliseconds time)
    {
        m_now += time;
        m_session.OnWake();
    }

    // The session goes first: it still stops its watcher as it closes.
    FakeComm m_comm;
    Notices m_notices{m_comm};
    Watcher m_watcher;
    KamLink::Clock::time_point m_now{};
    KamSession m_session{m_comm, [this] { return m_now; }};
};

TEST_F(Session, AClickIsOneNoticeAfterBothCommandsAndTheAnswerAnother)
{
    EXPECT_EQ(m_session.View().Selection(), -1);
    EXPECT_EQ(m_session.View().passBand, "");
    Open();
    EXPECT_EQ(m_session.Link().kind, Kind::Ready);

    m_session.Select(1);
    EXPECT_EQ(m_notices.sentAtNotice, (std::vector<std::string>{"MARK 1100\rSPACE 2300\r"}));
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.View().Selection(), 1);
    EXPECT_FALSE(m_session.View().Restored());
    EXPECT_EQ(m_session.View().passBand, "1100 - 2300");
    EXPECT_EQ(m_session.Link().kind, Kind::Sent);

    // The KAM's echo: one notice; a read that finds nothing more changes nothing.
    m_comm.m_answers = {"MARK 1100\r\ncmd:SPACE 2300\r\ncmd:"};
    m_session.OnReadable();
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::Acknowledged);
    m_session.OnReadable();
    EXPECT_EQ(m_notices.Take(), 0u);

    // The same button again sends again; with the answer already in, the link reads as
    // before the click, and the notice is of the new switch alone.
    m_comm.m_answers = {"MARK 1100\r\ncmd:SPACE 2300\r\ncmd:"};
    const SwitchId again = m_session.Select(1);
    EXPECT_EQ(m_comm.m_sent, "MARK 1100\rSPACE 2300\rMARK 1100\rSPACE 2300\r");
    ASSERT_EQ(m_notices.changes.size(), 1u);
    EXPECT_EQ(m_notices.changes[0], (SessionChange{.switches = true}));
    EXPECT_EQ(m_session.View().switches.back().id, again);
    EXPECT_EQ(m_session.View().switches.back().state.kind, Kind::Acknowledged);
    m_notices.Take();

    // No preset beyond the last: nothing sent, nothing told.
    m_session.Select(kPresetCount);
    m_session.Select(-1);
    EXPECT_EQ(m_comm.m_sent.size(), 42u);
    EXPECT_EQ(m_notices.Take(), 0u);
}

TEST_F(Session, ARefusedCommandIsOneNotice)
{
    Open();
    m_comm.m_answers = {"MARK 0100\r\ncmd:SPACE 3000\r\nSPACE 3000\r\n     ^\r\nEH?\r\ncmd:"};
    m_session.Select(0);
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::Refused);
    EXPECT_EQ(m_session.View().Selection(), 0);
    EXPECT_EQ(m_session.View().passBand, "0100 - 3000");
}

TEST_F(Session, AHangUpClosesAndStopsTheWatchAndTheNextClickReopens)
{
    Open();
    m_session.Select(0);
    EXPECT_EQ(m_notices.Take(), 1u);

    m_comm.m_answers = {""};
    m_session.OnReadable();
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::Closed);
    EXPECT_EQ(m_session.Link().problem, LinkProblem::HungUp);
    EXPECT_EQ(m_watcher.calls, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(m_comm.m_log.back(), "Close 7");

    m_comm.m_sent.clear();
    m_watcher.calls.clear();
    m_session.Select(2);
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_watcher.calls, (std::vector<std::string>{"follow 7 /dev/fake-COM1"}));
    EXPECT_EQ(m_comm.m_sent, "MARK 1500\rSPACE 2300\r");
    EXPECT_EQ(m_session.Link().kind, Kind::Sent);
    EXPECT_EQ(m_session.View().Selection(), 2);
}

TEST_F(Session, TheDeviceComingBackGetsTheShownPresetOnce)
{
    m_comm.m_failAt = FakeComm::Step::Open;
    m_comm.m_failErrno = ENOENT;
    const OpenResult opened = m_session.Open({});
    EXPECT_EQ(opened.failedStep, PortStep::Open);
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().problem, LinkProblem::NoDevice);
    EXPECT_EQ(m_watcher.calls, (std::vector<std::string>{"stop", "follow -1 /dev/fake-COM1"}));

    // Still missing at the click: the selection is shown as not sent.
    m_session.Select(2);
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::NotSent);
    EXPECT_EQ(m_session.Link().problem, LinkProblem::NoDevice);
    EXPECT_EQ(m_comm.m_sent, "");

    // Back: opened, the shown preset goes out, one notice for all of it.
    m_comm.m_failAt = FakeComm::Step::None;
    m_session.OnDeviceBack();
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_comm.m_sent, "MARK 1500\rSPACE 2300\r");
    EXPECT_EQ(m_session.Link().kind, Kind::Sent);

    // An open link is not opened again, and after the end nothing is.
    m_session.OnDeviceBack();
    EXPECT_EQ(m_notices.Take(), 0u);
    ASSERT_TRUE(m_session.Finish());
    EXPECT_EQ(m_notices.Take(), 1u);
    m_comm.m_answers = {""};
    m_session.OnReadable();
    EXPECT_EQ(m_notices.Take(), 1u);
    m_comm.m_log.clear();
    m_session.OnDeviceBack();
    EXPECT_TRUE(m_comm.m_log.empty());
    EXPECT_EQ(m_notices.Take(), 0u);
}

TEST_F(Session, NothingSelectedComesBackToAReadyLinkAndNothingIsSent)
{
    m_comm.m_failAt = FakeComm::Step::Open;
    m_comm.m_failErrno = ENOENT;
    m_session.Open({});
    m_notices.Take();
    m_comm.m_failAt = FakeComm::Step::None;
    m_session.OnDeviceBack();
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::Ready);
    EXPECT_EQ(m_comm.m_sent, "");
}

TEST_F(Session, AHeldLineLeavesTheCallerAtOnceAndTheRestoreIsTriedOnceWithoutASecondWait)
{
    Open();
    // The line takes nothing and never makes room.
    m_comm.m_writes = {{true, 0}, {true, 0}, {true, 0}, {true, 0}, {true, 0}, {true, 0}};
    m_session.Select(0);
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::Sent) << "the click returns while the line is held";
    EXPECT_TRUE(m_watcher.writable);
    EXPECT_EQ(m_watcher.wake, std::chrono::milliseconds(SerialPort::kWriteBoundMs));
    Pass(std::chrono::milliseconds(SerialPort::kWriteBoundMs));
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.Link().kind, Kind::NotSent);
    EXPECT_EQ(m_session.Link().problem, LinkProblem::NotAcceptingData);
    EXPECT_FALSE(m_watcher.writable);
    EXPECT_EQ(m_comm.m_waitedMs, 0) << "nothing waited on the line";

    // Still stalled: the restore is tried once and is not sent, so it is not restored.
    ASSERT_TRUE(m_session.Finish());
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_FALSE(m_session.View().Restored());
    EXPECT_TRUE(m_session.View().shown.IsRestore());
    EXPECT_EQ(m_session.View().switches.back().state.kind, Kind::NotSent);
    EXPECT_EQ(m_session.View().Selection(), -1);
    EXPECT_EQ(m_session.View().passBand, "1600 - 1800");
    EXPECT_FALSE(m_watcher.writable);
    EXPECT_FALSE(m_session.Finish());
    EXPECT_EQ(m_notices.Take(), 0u);

    m_comm.m_log.clear();
    m_session.Close();
    EXPECT_EQ(m_comm.m_log, (std::vector<std::string>{"Purge 7", "Close 7"}));
    EXPECT_EQ(m_comm.m_purgeFlags, platform::kPurgeTxAbort | platform::kPurgeTxClear);
    EXPECT_EQ(m_notices.Take(), 0u);
}

TEST_F(Session, ARestoreThatDidNotGoOutIsNotRestoredAndIsResentOnTheDevicesReturn)
{
    Open();
    m_comm.m_answers = {""};
    m_session.OnReadable();
    m_comm.m_failAt = FakeComm::Step::Open;
    m_comm.m_failErrno = ENOENT;
    m_notices.Take();
    m_session.Switch(SwitchTarget::ForRestore());
    ASSERT_EQ(m_notices.views.size(), 1u);
    EXPECT_FALSE(m_notices.views[0].Restored());
    EXPECT_EQ(m_session.View().switches.back().state.kind, Kind::NotSent);
    m_notices.Take();

    m_comm.m_failAt = FakeComm::Step::None;
    m_comm.m_sent.clear();
    m_session.OnDeviceBack();
    EXPECT_EQ(m_comm.m_sent, "MARK 1600\rSPACE 1800\r");
    ASSERT_EQ(m_notices.views.size(), 1u);
    EXPECT_TRUE(m_notices.views[0].Restored());
    EXPECT_TRUE(m_notices.changes[0].restored);
}

TEST_F(Session, NoRestoreBeforeTheSessionWasOpened)
{
    EXPECT_FALSE(m_session.Finish());
    EXPECT_TRUE(m_comm.m_log.empty());
    EXPECT_EQ(m_notices.Take(), 0u);
}

TEST_F(Session, NewSettingsAreOneNoticeAndLeaveSelectionAndKamAlone)
{
    Open();
    m_session.Select(0);
    m_notices.Take();
    Presets presets = kPresets;
    presets[0] = {"&Medium", -50, 2000};
    m_session.ApplySettings(presets, {.restoreSpace = 2100, .restoreMark = 1200, .topmost = 1, .savepos = 1});
    EXPECT_EQ(m_notices.Take(), 1u);
    EXPECT_EQ(m_session.View().presets, presets);
    EXPECT_EQ(m_session.View().Selection(), 0);
    EXPECT_EQ(m_session.View().passBand, "0100 - 3000");
    EXPECT_EQ(m_comm.m_sent, "MARK 0100\rSPACE 3000\r");
    // The same settings again change nothing.
    m_session.ApplySettings(presets, {.restoreSpace = 2100, .restoreMark = 1200, .topmost = 0, .savepos = 0});
    EXPECT_EQ(m_notices.Take(), 0u);
    m_session.Switch(SwitchTarget::ForRestore());
    EXPECT_EQ(m_comm.m_sent, "MARK 0100\rSPACE 3000\rMARK 1200\rSPACE 2100\r");
    EXPECT_TRUE(m_session.View().Restored());
}

// Each notice carries the view as the session now reads and names exactly the facts that
// differ from the notice before; what a client shows needs nothing else.
TEST_F(Session, EachNoticeCarriesTheViewAndNamesWhatChanged)
{
    Open();
    Presets renamed = kPresets;
    renamed[2].caption = "&Tight";
    const struct {
        const char* act;
        std::function<void()> run;
        SessionChange change;
    } cases[] = {
        {"a click", [&] { m_session.Select(1); },
         {.selection = true, .passBand = true, .linkKind = true, .link = true, .switches = true}},
        {"new settings", [&] { m_session.ApplySettings(renamed, {.restoreSpace = 2100, .restoreMark = 1200}); },
         {.presets = true, .restorePair = true}},
        // Sent before and sent again: the link reads the same.
        {"the restore pair", [&] { m_session.Switch(SwitchTarget::ForRestore()); },
         {.selection = true, .restored = true, .passBand = true, .switches = true}},
        {"a preset after it", [&] { m_session.Switch(SwitchTarget::ForPreset(0)); },
         {.selection = true, .restored = true, .passBand = true, .switches = true}},
    };
    for (const auto& c : cases) {
        c.run();
        ASSERT_EQ(m_notices.views.size(), 1u) << c.act;
        EXPECT_EQ(m_notices.views[0], m_session.View()) << c.act;
        EXPECT_EQ(m_notices.changes[0], c.change) << c.act;
        m_notices.Take();
    }
    const SessionView& view = m_session.View();
    EXPECT_EQ(view.shown, SwitchTarget::ForPreset(0));
    EXPECT_EQ(view.presets, renamed);
    EXPECT_EQ(view.restorePair, (RestorePair{.mark = 1200, .space = 2100}));

    // A target that names nothing sends nothing and tells nobody.
    m_comm.m_sent.clear();
    m_session.Switch(SwitchTarget());
    EXPECT_EQ(m_comm.m_sent, "");
    EXPECT_EQ(m_notices.Take(), 0u);
}

// The restore pair is a target of its own: never a preset, never "nothing selected".
TEST(SwitchTarget, TheRestorePairIsNeitherAPresetNorNothing)
{
    const SwitchTarget none;
    const SwitchTarget restore = SwitchTarget::ForRestore();
    const SwitchTarget first = SwitchTarget::ForPreset(0);
    EXPECT_NE(restore, none);
    EXPECT_NE(restore, first);
    EXPECT_NE(first, SwitchTarget::ForPreset(1));
    EXPECT_TRUE(none.IsNone() && !none.IsPreset() && !none.IsRestore());
    EXPECT_TRUE(restore.IsRestore() && !restore.IsNone() && !restore.IsPreset());
    // Both show no radio button checked, yet the view tells them apart.
    EXPECT_EQ(none.Preset(), -1);
    EXPECT_EQ(restore.Preset(), -1);
    EXPECT_EQ(first.Preset(), 0);
    EXPECT_FALSE(SessionView{.shown = none}.Restored());
    // Restored once the restore pair went out unrefused, not merely selected.
    const auto restoredAfter = [&](Kind kind, bool wentOut) {
        SessionView view{.shown = restore};
        view.switches.push_back({.id = 1, .target = restore, .state = {}, .wentOut = wentOut});
        view.switches.back().state.kind = kind;
        return view.Restored();
    };
    EXPECT_TRUE(restoredAfter(Kind::Sent, true));
    EXPECT_TRUE(restoredAfter(Kind::Unconfirmed, true));
    EXPECT_FALSE(restoredAfter(Kind::Sent, false));
    EXPECT_FALSE(restoredAfter(Kind::NotSent, false));
    EXPECT_FALSE(restoredAfter(Kind::Refused, true));
}

// An observer that acts while it is told: every observer hears both changes, in the order
// they happened, and the last view each got is the session as it is.
class ActsWhenTold : public SessionObserver {
public:
    explicit ActsWhenTold(KamSession& session) : m_session(session) {}
    void SessionChanged(const SessionView& view, const SessionChange&) override
    {
        if (view.Selection() == 0)
            m_session.Select(2);
    }

private:
    KamSession& m_session;
};

TEST_F(Session, AnActInsideANoticeIsToldToEveryoneAfterIt)
{
    Open();
    ActsWhenTold first(m_session);
    m_session.RemoveObserver(m_notices);
    m_session.AddObserver(first);
    m_session.AddObserver(m_notices);
    m_session.Select(0);
    ASSERT_EQ(m_notices.views.size(), 2u);
    EXPECT_EQ(m_notices.views[0].Selection(), 0);
    EXPECT_EQ(m_notices.views[1].Selection(), 2);
    EXPECT_EQ(m_notices.views[1], m_session.View());
    EXPECT_TRUE(m_notices.changes[1].selection);
    EXPECT_EQ(m_comm.m_sent, "MARK 0100\rSPACE 3000\rMARK 1500\rSPACE 2300\r");
    m_session.RemoveObserver(first);
}

}  // namespace
}  // namespace tarvik
