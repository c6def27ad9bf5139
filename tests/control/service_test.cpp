// The bus service on a real private session bus, driven through the real client the
// command line uses, against a scripted window that records what reaches it.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QObject>
#include <QLocale>
#include <QThread>
#include <QTranslator>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "tests/control/private_bus.h"
#include "tests/support/case_name.h"
#include "control/linux/bus_names.h"
#include "control/linux/bus_types.h"
#include "control/linux/control_client.h"
#include "control/linux/control_service.h"
#include "control/exit_status.h"
#include "control/linux/qt_text.h"
#include "control/linux/link_values.h"
#include "control/linux/switch_replies.h"
#include "translations/qt/translations.h"
#include "words/link_text.h"

namespace tarvik::control {
namespace {

using test::CaseName;

using Outcome = CallResult::Outcome;

// The window as the service sees it; like the real session it tells the service of each
// change of its view, with the facts that changed.
class FakeWindow : public FilterControl {
public:
    // Nothing is selected at the start: Selection() is -1 until a switch names a preset.
    SessionView view{.presets = {{{"&Wide", 100, 3000}, {"&Sync", 1100, 2300}, {"&Narrow", 1500, 2300}}}};
    // The service's LinkText, kept apart from view.link, which LinkState is read from. The two can
    // differ, as "sent" beside "acknowledged" after a switch, so a test can tell which source a
    // property used.
    std::string link = "not sent";
    // What the link says after a switch: acknowledged at once unless a test says otherwise.
    LinkState::Kind afterSwitch = LinkState::Kind::Acknowledged;
    bool sheetOpen = false;
    bool boxOpen = false;
    // What reached the window, in order. Presets appear by index from 0, so the bus number 3 is
    // recorded as "select 2".
    std::vector<std::string> calls;
    // Not owned. While it is null, Announce reports to no one; a test that destroys the service
    // and goes on clears it first.
    ControlService* service = nullptr;

    FakeWindow()
    {
        view.link.kind = tarvik::LinkState::Kind::Ready;
        // The start view counts as already told, so the first announcement holds only what changed
        // since.
        m_told = view;
    }

    const SessionView& View() const override { return view; }
    std::string LinkState() const override { return link; }
    bool SheetOpen() const override { return sheetOpen; }
    bool BoxOpen() const override { return boxOpen; }
    // Does at once what a real switch would do over time: records the request, shows the target,
    // adds an entry to the switches and settles it. The entry must be added before Settle, which
    // writes to the last one. Everything changes before the single announcement in Settle, so a
    // client sees one signal for the whole switch.
    SwitchId Switch(SwitchTarget target) override
    {
        calls.push_back(target.IsRestore() ? "restore" : "select " + std::to_string(target.Preset()));
        view.shown = target;
        link = "sent";
        // Ids count from 1: the first switch finds an empty list and gets 0 + 1. The entry's state
        // starts out empty and does not take over the device of view.link.
        view.switches.push_back({.id = view.switches.size() + 1, .target = target, .state = {}, .wentOut = true});
        Settle(afterSwitch);
        return view.switches.back().id;
    }
    // The latest switch (and so the link) comes to kind.
    void Settle(tarvik::LinkState::Kind kind)
    {
        // The link and the latest switch move together: properties show the link, while a waiting
        // reply is answered from the switch's own state. At least one switch must have been made
        // before this is called.
        view.link.kind = kind;
        view.switches.back().state.kind = kind;
        Announce();
    }
    bool Raise() override
    {
        calls.push_back("raise");
        return true;
    }
    void Quit() override { calls.push_back("quit"); }
    bool YieldToWindow() override
    {
        calls.push_back("yield");
        return true;
    }
    // Tells the service what differs from the view it was told of last, if anything.
    void Announce()
    {
        // The view is noted as told before the service hears of it, so the same difference is not
        // reported twice. When nothing differs, as when the same preset is sent again, the service
        // is not called.
        const SessionChange change = Differences(m_told, view);
        m_told = view;
        if (service && change.Any())
            service->Changed(view, change);
    }

private:
    SessionView m_told;
};

// Collects PropertiesChanged as a client sees them.
class SignalLog : public QObject {
    Q_OBJECT
public:
    std::vector<QVariantMap> changes;
public slots:
    void Got(const QDBusMessage& signal)
    {
        // PropertiesChanged carries the interface name first and the changed values second.
        // Signals for another interface are left out, so the size of changes counts announcements
        // of this service only.
        if (signal.arguments().value(0).toString() == QLatin1String(kInterface))
            changes.push_back(qdbus_cast<QVariantMap>(signal.arguments().value(1)));
    }
};

// Runs this thread's events until done() holds or the time is up. The service lives on this
// thread, so it can answer only while something here spins. done() is asked once more at the end,
// so a condition met in the last round still counts. With a condition that is never true this is a
// plain wait during which the service keeps working.
template <typename Done>
bool SpinUntil(Done done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class Service : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, so without a daemon the reason is
        // reported and no test runs against nothing. TearDown still follows.
        ASSERT_FALSE(m_bus.Address().isEmpty()) << m_bus.Error().toStdString();
        // Server and client have a connection each, so each call goes through the daemon as it
        // would between two processes.
        m_server = Connect("server");
        m_client = Connect("client");
        ASSERT_TRUE(m_server.isConnected() && m_client.isConnected());
        m_service = std::make_unique<ControlService>(m_window, m_server);
        m_window.service = m_service.get();
        // The name is now taken but Start has not been called, so calls that need the window are
        // held. Each test calls Start itself, or leaves it out to check the waiting.
        ASSERT_EQ(m_service->Register(), ControlService::Claim::Serving);
    }

    void TearDown() override
    {
        // The service goes before the connection it serves on. Some tests have already destroyed
        // it; resetting an empty pointer does nothing.
        m_service.reset();
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection Connect(const char* role)
    {
        // Qt keeps connections by name for the whole process, and connecting under a name still in
        // use returns the old connection. The names are noted so that TearDown can drop them;
        // otherwise the next test would get a link to this test's daemon.
        m_names.push_back(QString::fromLatin1(role));
        return QDBusConnection::connectToBus(m_bus.Address(), m_names.back());
    }

    // Runs f on a thread of its own and spins here meanwhile, because f blocks on an answer that
    // only this thread can give. After 20 s the spinning stops and get() just waits, so f needs a
    // time limit of its own below that, as the 5 s of Call and Raw.
    template <typename F>
    auto OffThread(F f)
    {
        auto result = std::async(std::launch::async, f);
        SpinUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
        return result.get();
    }

    // A blocking call, as the command line makes it: on a thread of its own, while this
    // thread runs the service.
    CallResult Call(const QString& member, const QList<QVariant>& args = {}, int timeoutMs = 5000)
    {
        return OffThread([&] { return ControlClient(m_client, timeoutMs).Call(member, args); });
    }

    // Sends a message to any interface and hands back whatever came, errors included. This reaches
    // what ControlClient has no use for, such as writing a property or the desktop's Activate.
    QDBusMessage Raw(const QString& iface, const QString& member, const QList<QVariant>& args)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                           iface, member);
        call.setArguments(args);
        return OffThread([&] { return m_client.call(call, QDBus::Block, 5000); });
    }

    // The standard properties interface: Get takes the interface and the property name, GetAll the
    // interface alone, and Set a value wrapped in a variant as well.
    QDBusMessage Property(const char* member, const QList<QVariant>& args)
    {
        return Raw(QStringLiteral("org.freedesktop.DBus.Properties"), QString::fromLatin1(member), args);
    }

    // Members are destroyed from last to first, so the daemon outlives the connections, and the
    // window outlives the service that refers to it.
    tarvik::bus_test::PrivateBus m_bus;
    std::vector<QString> m_names;
    // QDBusConnection has no default constructor; these stand for no connection until SetUp
    // replaces them.
    QDBusConnection m_server{QString()};
    QDBusConnection m_client{QString()};
    FakeWindow m_window;
    std::unique_ptr<ControlService> m_service;
};

// The args are as on the bus, where presets count from 1; calls and selection are as in the
// window, from 0, with -1 for no preset selected.
struct MethodCase {
    const char* member;
    QList<QVariant> args;
    std::vector<std::string> calls;
    int selection;
};

class Methods : public Service, public testing::WithParamInterface<MethodCase> {};

TEST_P(Methods, ReachTheWindowAsAClickWould)
{
    m_service->Start();
    const MethodCase& c = GetParam();
    const CallResult result = Call(QString::fromLatin1(c.member), c.args);
    ASSERT_EQ(result.outcome, Outcome::Ok) << result.message.toStdString();
    EXPECT_EQ(m_window.calls, c.calls);
    // Checked apart from the calls because Restore reaches the window too but leaves no preset
    // selected: its selection is -1, as is that of the calls that do not switch.
    EXPECT_EQ(m_window.view.Selection(), c.selection);
}

// A number passes from bus to window one lower: SelectPreset 3 is recorded as "select 2" and
// leaves selection 2. Names match whatever their case and without the "&", so "sync" finds "&Sync"
// at index 1.
INSTANTIATE_TEST_SUITE_P(
    Calls, Methods,
    testing::Values(MethodCase{"SelectPreset", {1}, {"select 0"}, 0},
                    MethodCase{"SelectPreset", {3}, {"select 2"}, 2},
                    MethodCase{"SelectPresetByName", {QStringLiteral("sync")}, {"select 1"}, 1},
                    MethodCase{"SelectPresetByName", {QStringLiteral("NARROW")}, {"select 2"}, 2},
                    MethodCase{"Restore", {}, {"restore"}, -1},
                    MethodCase{"Raise", {}, {"raise"}, -1},
                    MethodCase{"Quit", {}, {"quit"}, -1},
                    MethodCase{"YieldToWindow", {}, {"yield"}, -1}),
    [](const testing::TestParamInfo<MethodCase>& p) { return CaseName(p.index, p.param.member); });

// A call that must be refused, the bus error it must get and the parts its message must hold.
struct RefusalCase {
    const char* member;
    QList<QVariant> args;
    const char* error;
    std::vector<const char*> inMessage;
};

class Refusals : public Service, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AreBusErrorsThatNameTheFaultAndSendNothing)
{
    // Two captions now read alike once case and access key are set aside, so "sync" fits presets 2
    // and 3 and has to be refused, not settled in favour of the first.
    m_window.view.presets[1].caption = "S&YNC";
    m_window.view.presets[2].caption = "&Sync";
    m_service->Start();
    const RefusalCase& c = GetParam();
    const CallResult result = Call(QString::fromLatin1(c.member), c.args);
    EXPECT_EQ(result.reply.errorName(), QLatin1String(c.error));
    for (const char* part : c.inMessage)
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(part))) << result.message.toStdString();
    // Whatever the caller sent, the reason is one short line a terminal shows as it is.
    EXPECT_LT(result.message.size(), 300);
    EXPECT_EQ(Printable(result.message), result.message);
    // Checked for each refusal, whether the service turned the call down or its form did not fit:
    // the window was not asked for anything and the selection is still the -1 it started with.
    EXPECT_TRUE(m_window.calls.empty());
    EXPECT_EQ(m_window.view.Selection(), -1);
}

// The later cases fail on their form, not on the preset: a text where a number belongs names both
// types, "i" expected and "s" given, an argument too many names the method, and an unknown method
// names itself. The million-letter name may come back only as its length.
INSTANTIATE_TEST_SUITE_P(
    Calls, Refusals,
    testing::Values(
        RefusalCase{"SelectPreset", {0}, kErrorOutOfRange, {"preset 0", "1 to 3"}},
        RefusalCase{"SelectPreset", {4}, kErrorOutOfRange, {"preset 4", "1 to 3"}},
        RefusalCase{"SelectPresetByName", {QStringLiteral("wide band")}, kErrorNoSuchPreset, {"\"wide band\"", "\"Wide\", \"SYNC\", \"Sync\""}},
        RefusalCase{"SelectPresetByName", {QStringLiteral("sync")}, kErrorAmbiguousName, {"2 \"S&YNC\"", "3 \"&Sync\""}},
        RefusalCase{"SelectPresetByName", {QString(1000000, QLatin1Char('x'))}, kErrorNameTooLong, {"at most 256 bytes", "1000000"}},
        RefusalCase{"SelectPresetByName", {QStringLiteral("\x1b]0;pwned\a\x1b[2J")}, kErrorNoSuchPreset, {"\"\\x1b]0;pwned\\x07\\x1b[2J\""}},
        RefusalCase{"SelectPreset", {QStringLiteral("2")}, "org.freedesktop.DBus.Error.InvalidArgs", {"\"i\"", "\"s\""}},
        RefusalCase{"Restore", {1}, "org.freedesktop.DBus.Error.InvalidArgs", {"Restore"}},
        RefusalCase{"Switch", {}, "org.freedesktop.DBus.Error.UnknownMethod", {"Switch"}}),
    [](const testing::TestParamInfo<RefusalCase>& p) { return CaseName(p.index, p.param.member); });

// One switch followed from the window to the exit status. The word is the first value of the
// reply, and status is what the command line makes of that reply.
struct OutcomeCase {
    const char* member;
    QList<QVariant> args;
    LinkState::Kind afterSwitch;  // the link right after the commands were written
    std::vector<LinkState::Kind> answers;  // what the KAM's answers make of it later
    const char* word;
    int status;
};

class Outcomes : public Service, public testing::WithParamInterface<OutcomeCase> {};

// The reply comes once the outcome is known, and the command line's status follows it.
TEST_P(Outcomes, TheReplyWaitsForTheKamAndCarriesItsOutcome)
{
    const OutcomeCase& c = GetParam();
    m_service->Start();
    // Set before the call goes out, since Switch settles to it while handling the call.
    m_window.afterSwitch = c.afterSwitch;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QString::fromLatin1(c.member));
    call.setArguments(c.args);
    // Sent without blocking, because this thread has to run the service and play the KAM's answers
    // before the reply can come.
    QDBusPendingCall pending = m_client.asyncCall(call);
    // Waits for the switch to reach the window; before that there is no entry for Settle to write
    // to.
    ASSERT_TRUE(SpinUntil([&] { return !m_window.calls.empty(); }));
    for (LinkState::Kind answer : c.answers) {
        // Gives a reply sent too early 50 ms to arrive. Without the wait, an unfinished call would
        // prove nothing.
        SpinUntil([] { return false; }, 50);
        EXPECT_FALSE(pending.isFinished()) << "answered before the session settled the switch";
        m_window.Settle(answer);
    }
    ASSERT_TRUE(SpinUntil([&] { return pending.isFinished(); }));
    const QDBusMessage reply = pending.reply();
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The outcome's word, its text in the copy's language, and a map of the link's values from
    // which a caller can word it anew.
    EXPECT_EQ(reply.signature(), QStringLiteral("ssa{sv}"));
    EXPECT_EQ(reply.arguments().value(0).toString(), QLatin1String(c.word));
    // The words of the switch's own outcome, and its values as they crossed the bus.
    EXPECT_EQ(reply.arguments().value(1).toString().toStdString(),
              LinkStateText(m_window.view.switches.back().state));
    EXPECT_EQ(LinkStateOf(qdbus_cast<QVariantMap>(reply.arguments().value(2))), m_window.view.switches.back().state);
    // Wraps the raw reply as the client would, so the command line's own reading of it is checked
    // as well. A message is expected for each outcome but the acknowledged one, which has nothing
    // to explain.
    const SwitchStatus outcome = SwitchStatusOf({Outcome::Ok, reply, {}});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.message.isEmpty(), c.status == kExitOk) << outcome.message.toStdString();
}

using Kind = LinkState::Kind;
// Only Sent leaves the outcome open. NotSent and Acknowledged come with no later answers, so their
// reply must arrive without a further settling. Refused and NotSent share kExitRefused, while
// Unconfirmed has a status of its own because the commands did go out.
INSTANTIATE_TEST_SUITE_P(
    Calls, Outcomes,
    testing::Values(OutcomeCase{"SelectPreset", {2}, Kind::Acknowledged, {}, kAcknowledged, kExitOk},
                    OutcomeCase{"SelectPreset", {2}, Kind::Sent, {Kind::Acknowledged}, kAcknowledged, kExitOk},
                    OutcomeCase{"SelectPresetByName", {QStringLiteral("wide")}, Kind::Sent, {Kind::Refused}, kRefused, kExitRefused},
                    OutcomeCase{"Restore", {}, Kind::NotSent, {}, kNotSent, kExitRefused},
                    OutcomeCase{"SelectPreset", {1}, Kind::Sent, {Kind::Unconfirmed}, kUnconfirmed, kExitUnconfirmed}),
    [](const testing::TestParamInfo<OutcomeCase>& p) { return CaseName(p.index, p.param.member); });

// A copy whose user reads German, a caller who reads English: the reply's text is the
// copy's, and the caller words the outcome itself from the reply's values.
TEST_F(Service, TheCallerWordsTheOutcomeInItsOwnLanguage)
{
    m_service->Start();
    m_window.afterSwitch = LinkState::Kind::Refused;
    // Only the link gets this device. The switch's own state has none, and the reply is worded
    // from that state, so both texts below end in COM1.
    m_window.view.link.device = "/dev/kam";
    QTranslator german;
    ASSERT_TRUE(i18n::LoadTranslation(german, QLocale(QLocale::German)));
    // Service and caller share this process, so the language is changed in time instead: German
    // while the service writes its reply, and back to English before SwitchStatusOf words the same
    // outcome.
    QCoreApplication::installTranslator(&german);
    const CallResult result = Call(QStringLiteral("SelectPreset"), {3});
    QCoreApplication::removeTranslator(&german);
    ASSERT_EQ(result.outcome, Outcome::Ok) << result.message.toStdString();
    EXPECT_EQ(result.reply.arguments().value(1).toString(), QStringLiteral("Vom KAM abgelehnt (EH?): COM1"));
    const SwitchStatus status = SwitchStatusOf(result);
    EXPECT_EQ(status.status, kExitRefused);
    EXPECT_EQ(status.message, QStringLiteral("Refused by the KAM (EH?): COM1"));
}

TEST_F(Service, ACallerGoneBeforeItsReplyHarmsNothing)
{
    m_service->Start();
    m_window.afterSwitch = LinkState::Kind::Sent;
    QDBusConnection leaving = Connect("leaving");
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("SelectPreset"));
    call << 3;
    leaving.asyncCall(call);
    // The caller may leave only after its call was carried out; leaving sooner is the case of the
    // next test.
    ASSERT_TRUE(SpinUntil([&] { return !m_window.calls.empty(); }));
    QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
    // Settling now makes the service answer a caller that is no longer on the bus. The call after
    // it must still be served as usual.
    m_window.Settle(LinkState::Kind::Acknowledged);
    m_window.afterSwitch = LinkState::Kind::Acknowledged;
    EXPECT_EQ(SwitchStatusOf(Call(QStringLiteral("SelectPreset"), {1})).status, kExitOk);
}

// A caller that gave up (timed out while the copy was stopped, or was killed) before the
// copy got to its call: nothing of it is carried out, so a retry does not act twice.
TEST_F(Service, ACallOfACallerThatLeftIsNotCarriedOut)
{
    m_service->Start();
    const std::vector<std::pair<QString, QList<QVariant>>> calls = {
        {QStringLiteral("SelectPreset"), {2}}, {QStringLiteral("Restore"), {}}, {QStringLiteral("Quit"), {}},
        {QStringLiteral("Raise"), {}}};
    for (const auto& [member, args] : calls) {
        QString who;
        {
            // This handle lives in a block of its own because connections are reference counted: a
            // handle still held would keep the connection open after disconnectFromBus.
            QDBusConnection leaving = Connect("leaving");
            // The caller's unique bus name, by which the bus can be asked below whether it has
            // really gone.
            who = leaving.baseService();
            QDBusMessage call = QDBusMessage::createMethodCall(
                QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface), member);
            call.setArguments(args);
            leaving.asyncCall(call);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        // Blocking calls process no events: the service has not seen the call yet.
        QElapsedTimer gone;
        gone.start();
        while (m_client.interface()->isServiceRegistered(who).value() && gone.elapsed() < 5000)
            QThread::msleep(5);
        ASSERT_FALSE(m_client.interface()->isServiceRegistered(who).value());
        // Only now does the service get to the queued call. The 200 ms give it time to act on it
        // if it were going to.
        SpinUntil([] { return false; }, 200);
        EXPECT_TRUE(m_window.calls.empty()) << member.toStdString() << " was carried out for a caller gone";
        // Cleared so that one method wrongly carried out does not fail the rounds after it.
        m_window.calls.clear();
    }
    EXPECT_EQ(SwitchStatusOf(Call(QStringLiteral("SelectPreset"), {1})).status, kExitOk);
}

// Once the copy is ending, a call that would act is refused with its own error, which the
// command line reads as not sent.
TEST_F(Service, ACallThatMeetsTheEndIsNotSentWithAReasonOfItsOwn)
{
    m_service->Start();
    // The service stays registered and still answers, but from here on it refuses to act.
    m_service->End();
    const CallResult result = Call(QStringLiteral("SelectPreset"), {1});
    EXPECT_EQ(result.outcome, Outcome::Ending);
    EXPECT_EQ(result.reply.errorName(), QLatin1String(kErrorEnding));
    // The same status as a refusal, since in both cases nothing was sent.
    EXPECT_EQ(ExitStatusOf(result.outcome), kExitRefused);
    EXPECT_TRUE(m_window.calls.empty());
    EXPECT_EQ(OffThread([&] { return ControlClient(m_client).GetProperties(); }).outcome, Outcome::Ok)
        << "reads are still answered";
}

TEST_F(Service, ACopyThatEndsAnswersTheCallsThatWait)
{
    m_service->Start();
    // Leaves the outcome open, so the reply is still owed when the service goes.
    m_window.afterSwitch = LinkState::Kind::Sent;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Restore"));
    QDBusPendingCall pending = m_client.asyncCall(call);
    ASSERT_TRUE(SpinUntil([&] { return !m_window.calls.empty(); }));
    // Cleared before the service is destroyed, so that no later announcement can reach it.
    m_window.service = nullptr;
    m_service.reset();
    ASSERT_TRUE(SpinUntil([&] { return pending.isFinished(); }, 3000));
    // The commands went out but the answer will not be seen, so the waiting call is told
    // unconfirmed. It has to come from the service's destruction: nobody settles the switch here.
    EXPECT_EQ(pending.reply().arguments().value(0).toString(), QLatin1String(kUnconfirmed));
}

TEST_F(Service, RefusesToSwitchWhileTheSheetIsOpenButStillAnswers)
{
    m_service->Start();
    m_window.sheetOpen = true;
    // All three ways to switch are refused for the same reason. Listing and raising change no
    // filter and go on working, so a user can be led to the open sheet.
    for (const auto& [member, args] : std::vector<std::pair<QString, QList<QVariant>>>{
             {QStringLiteral("SelectPreset"), {2}},
             {QStringLiteral("SelectPresetByName"), {QStringLiteral("wide")}},
             {QStringLiteral("Restore"), {}}}) {
        const CallResult result = Call(member, args);
        EXPECT_EQ(result.outcome, Outcome::Refused) << member.toStdString();
        EXPECT_EQ(result.reply.errorName(), QLatin1String(kErrorSheetOpen));
        EXPECT_TRUE(result.message.contains("settings sheet is open"));
    }
    EXPECT_TRUE(m_window.calls.empty());
    EXPECT_EQ(Call(QStringLiteral("ListPresets")).outcome, Outcome::Ok);
    EXPECT_EQ(Call(QStringLiteral("Raise")).outcome, Outcome::Ok);
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"raise"});
    // The window announces nothing here, so the service has to ask for the sheet anew at each call
    // and not remember an earlier answer.
    m_window.sheetOpen = false;
    EXPECT_EQ(Call(QStringLiteral("SelectPreset"), {2}).outcome, Outcome::Ok);
}

TEST_F(Service, ListsThePresetsAndShowsTheProperties)
{
    m_service->Start();
    // Changed without an announcement: what is listed and read below has to come from the window
    // at the time of the call. The caption is expected back with its "&" marks untouched.
    m_window.view.presets[0] = {"Fast && &Wide", 50, 12000};
    m_window.view.shown = SwitchTarget::ForPreset(1);
    m_window.link = "acknowledged: /dev/ttyUSB0 (COM1)";
    const CallResult listed = Call(QStringLiteral("ListPresets"));
    ASSERT_EQ(listed.outcome, Outcome::Ok);
    // An array with one entry for each preset: number, caption, low edge, high edge and whether it
    // is selected.
    EXPECT_EQ(listed.reply.signature(), QLatin1String("a(isiib)"));
    const auto presets = qdbus_cast<QList<BusPreset>>(listed.reply.arguments().value(0));
    ASSERT_EQ(presets.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(presets[i].number, i + 1);
        EXPECT_EQ(presets[i].caption.toStdString(), m_window.view.presets[i].caption);
        EXPECT_EQ(presets[i].lowFreq, m_window.view.presets[i].lowFreq);
        EXPECT_EQ(presets[i].highFreq, m_window.view.presets[i].highFreq);
        EXPECT_EQ(presets[i].selected, i == 1);
    }

    const QString iface = QString::fromLatin1(kInterface);
    const QDBusMessage selection = Property("Get", {iface, QStringLiteral("Selection")});
    // Selection counts from 1 on the bus, like the preset numbers: index 1 in the window reads 2.
    // That leaves 0 free for no preset.
    EXPECT_EQ(selection.arguments().value(0).value<QDBusVariant>().variant().toInt(), 2);
    const CallResult all = OffThread([&] { return ControlClient(m_client).GetProperties(); });
    const auto values = qdbus_cast<QVariantMap>(all.reply.arguments().value(0));
    EXPECT_EQ(values.value(QStringLiteral("Selection")).toInt(), 2);
    EXPECT_EQ(values.value(QStringLiteral("Restored")).toBool(), false);
    // A stable word from view.link, which is still Ready, while LinkText repeats the window's own
    // text and says something else here.
    EXPECT_EQ(values.value(QStringLiteral("LinkState")).toString(), QStringLiteral("ready"));
    EXPECT_EQ(values.value(QStringLiteral("LinkText")).toString().toStdString(), m_window.link);
    // The Presets property is what ListPresets returns.
    EXPECT_EQ(qdbus_cast<QList<BusPreset>>(values.value(QStringLiteral("Presets"))), presets);
    const QDBusMessage property = Property("Get", {iface, QStringLiteral("Presets")});
    EXPECT_EQ(property.signature(), QLatin1String("v"));
    EXPECT_EQ(qdbus_cast<QList<BusPreset>>(property.arguments().value(0).value<QDBusVariant>().variant()), presets);

    // Properties can only be read; a switch has to go through the methods, which check the sheet
    // and the box and report an outcome.
    EXPECT_EQ(Property("Set", {iface, QStringLiteral("Selection"), QVariant::fromValue(QDBusVariant(1))}).errorName(),
              QLatin1String("org.freedesktop.DBus.Error.PropertyReadOnly"));
    EXPECT_EQ(Property("Get", {iface, QStringLiteral("Filter")}).errorName(),
              QLatin1String("org.freedesktop.DBus.Error.UnknownProperty"));
    EXPECT_EQ(Property("GetAll", {QStringLiteral("org.example.Other")}).errorName(),
              QLatin1String("org.freedesktop.DBus.Error.UnknownInterface"));
    // A huge or unprintable name is not repeated back.
    const QDBusMessage huge = Property("Get", {iface, QString(100000, QLatin1Char('p'))});
    EXPECT_EQ(huge.errorName(), QLatin1String("org.freedesktop.DBus.Error.UnknownProperty"));
    EXPECT_TRUE(huge.errorMessage().contains(QStringLiteral("a name of 100000 bytes"))) << huge.errorMessage().toStdString();
    const QDBusMessage escape = Property("GetAll", {QStringLiteral("\x1b[31m")});
    EXPECT_TRUE(escape.errorMessage().contains(QStringLiteral("\"\\x1b[31m\""))) << escape.errorMessage().toStdString();
    // The refused Set left the selection alone.
    EXPECT_EQ(m_window.view.Selection(), 1);
}

TEST_F(Service, AnnouncesEachChangeOfSelectionAndLinkStateOnce)
{
    m_service->Start();
    SignalLog log;
    // Subscribed before the first switch, or its signal could be missed.
    ASSERT_TRUE(m_client.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                 QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                                 &log, SLOT(Got(QDBusMessage))));
    ASSERT_EQ(Call(QStringLiteral("SelectPreset"), {2}).outcome, Outcome::Ok);
    // Selection, link and presets changed together and arrive in one signal.
    ASSERT_TRUE(SpinUntil([&] { return log.changes.size() == 1; }));
    EXPECT_EQ(log.changes[0].value(QStringLiteral("Selection")).toInt(), 2);
    EXPECT_EQ(log.changes[0].value(QStringLiteral("LinkState")).toString(), QStringLiteral("acknowledged"));
    EXPECT_EQ(log.changes[0].value(QStringLiteral("LinkText")).toString(), QStringLiteral("sent"));
    const auto presets = qdbus_cast<QList<BusPreset>>(log.changes[0].value(QStringLiteral("Presets")));
    ASSERT_EQ(presets.size(), 3);
    EXPECT_TRUE(presets[1].selected);
    // Restored was false before and still is, so it is left out: a signal holds only what its
    // change touches.
    EXPECT_FALSE(log.changes[0].contains(QStringLiteral("Restored")));

    // The same preset again is sent again, but nothing the properties show has changed.
    ASSERT_EQ(Call(QStringLiteral("SelectPreset"), {2}).outcome, Outcome::Ok);
    ASSERT_EQ(Call(QStringLiteral("Restore")).outcome, Outcome::Ok);
    // Two calls but one more signal, the restore's. Had the repeated preset been announced, its
    // signal would stand at this place and show Selection 2 instead of 0.
    ASSERT_TRUE(SpinUntil([&] { return log.changes.size() == 2; }));
    EXPECT_EQ(log.changes[1].value(QStringLiteral("Selection")).toInt(), 0);
    EXPECT_EQ(log.changes[1].value(QStringLiteral("Restored")).toBool(), true);
    // A new selection comes with its link, even one that reads as it did before.
    EXPECT_EQ(log.changes[1].value(QStringLiteral("LinkState")).toString(), QStringLiteral("acknowledged"));
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"select 1", "select 1", "restore"}));

    // New captions or edges are announced too.
    m_window.view.presets[2].caption = "&Tight";
    // The caption was changed directly in the view, so the window has to be told to compare and
    // report.
    m_window.Announce();
    ASSERT_TRUE(SpinUntil([&] { return log.changes.size() == 3; }));
    // Neither selection nor link moved, so the presets are the only key.
    EXPECT_EQ(log.changes[2].keys(), QStringList{QStringLiteral("Presets")});
}

TEST_F(Service, HoldsCallsUntilTheWindowIsReadyThenAnswersThemInOrder)
{
    // Start has not been called yet, as when a caller launches the program and its call arrives
    // before the window exists.
    QList<QDBusPendingCall> pending;
    for (const auto& [member, args] : std::vector<std::pair<QString, QList<QVariant>>>{
             {QStringLiteral("SelectPreset"), {3}}, {QStringLiteral("Restore"), {}}, {QStringLiteral("Raise"), {}}}) {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                           QString::fromLatin1(kInterface), member);
        call.setArguments(args);
        pending.push_back(m_client.asyncCall(call));
    }
    // Time for the calls to reach the service and for a premature answer to come back; only then
    // does "not finished" mean that they are held.
    SpinUntil([] { return false; }, 300);
    for (const QDBusPendingCall& call : pending)
        EXPECT_FALSE(call.isFinished());
    EXPECT_TRUE(m_window.calls.empty());

    // Releases the held calls. The window acknowledges each switch at once, so all three can
    // finish without further help.
    m_service->Start();
    ASSERT_TRUE(SpinUntil([&] {
        return std::all_of(pending.begin(), pending.end(), [](const QDBusPendingCall& c) { return c.isFinished(); });
    }));
    for (const QDBusPendingCall& call : pending)
        EXPECT_FALSE(call.isError()) << call.error().message().toStdString();
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"select 2", "restore", "raise"}));
}

// What a desktop calls on a DBusActivatable menu entry's application.
TEST_F(Service, ActivateRaisesTheWindow)
{
    m_service->Start();
    const QString app = QStringLiteral("org.freedesktop.Application");
    // Activate takes a map of platform data, which is empty here.
    EXPECT_EQ(Raw(app, QStringLiteral("Activate"), {QVariant::fromValue(QVariantMap{})}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"raise"});
    // Opening files is part of the same standard interface but not offered, so it gets an error
    // and the window is not raised a second time.
    EXPECT_EQ(Raw(app, QStringLiteral("Open"), {QStringList{QStringLiteral("file:///x")}, QVariant::fromValue(QVariantMap{})})
                  .errorName(),
              QLatin1String("org.freedesktop.DBus.Error.NotSupported"));
    EXPECT_EQ(m_window.calls.size(), 1u);
}

// A window showing its start-up message box has not started serving: the bus still
// never waits for the box.
TEST_F(Service, ABoxNeverKeepsACallerWaiting)
{
    // Start is left out on purpose: ordinarily calls would be held now, but with a box open they
    // have to be answered or refused at once.
    m_window.boxOpen = true;
    const QString iface = QString::fromLatin1(kInterface);
    EXPECT_EQ(Property("Get", {iface, QStringLiteral("LinkText")}).type(), QDBusMessage::ReplyMessage);
    // The short limit of 1 s turns a held call into a failure here instead of a long wait.
    EXPECT_EQ(Call(QStringLiteral("ListPresets"), {}, 1000).outcome, Outcome::Ok);
    for (const auto& [member, args] : std::vector<std::pair<QString, QList<QVariant>>>{
             {QStringLiteral("SelectPreset"), {2}}, {QStringLiteral("Restore"), {}}}) {
        const CallResult refused = Call(member, args, 1000);
        EXPECT_EQ(refused.reply.errorName(), QLatin1String(kErrorBoxOpen)) << refused.message.toStdString();
        EXPECT_EQ(SwitchStatusOf(refused).status, kExitRefused);
        // Worded here from the link's values, not the copy's text.
        EXPECT_TRUE(refused.message.contains(QString::fromStdString(LinkStateText(m_window.view.link))))
            << refused.message.toStdString();
    }
    m_service->Start();
    // Starting does not lift the refusal; only closing the box does, and the service sees that
    // without being told.
    EXPECT_EQ(Call(QStringLiteral("SelectPreset"), {2}).reply.errorName(), QLatin1String(kErrorBoxOpen));
    m_window.boxOpen = false;
    EXPECT_EQ(SwitchStatusOf(Call(QStringLiteral("SelectPreset"), {2})).status, kExitOk);
    // Just the last call got through; the refused ones were not kept to be carried out later.
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"select 1"});
}

TEST_F(Service, AFloodOfCallsIsAppliedInOrderWithNoneLost)
{
    m_service->Start();
    constexpr int kCalls = 1000;
    std::vector<std::string> expected;
    QList<QDBusPendingCall> pending;
    for (int i = 0; i < kCalls; ++i) {
        // Mostly switches, now and then a restore, as a busy script would.
        const bool restore = i % 17 == 16;
        // Runs 1, 2, 3, 1 and so on, as 7 leaves 1 when divided by 3: i = 0 gives 1, i = 1 gives
        // 2, i = 2 gives 3. Neighbouring calls therefore always differ, and two that changed
        // places would show in the comparison.
        const int number = (i * 7) % 3 + 1;
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                           QString::fromLatin1(kInterface),
                                                           restore ? QStringLiteral("Restore") : QStringLiteral("SelectPreset"));
        if (!restore)
            call << number;
        expected.push_back(restore ? "restore" : "select " + std::to_string(number - 1));
        // All calls are sent before any is served, so the last waits for the whole queue and needs
        // far more than a single call's limit.
        pending.push_back(m_client.asyncCall(call, 60000));
    }
    ASSERT_TRUE(SpinUntil([&] { return m_window.calls.size() == kCalls && pending.back().isFinished(); }, 60000))
        << m_window.calls.size() << " of " << kCalls << " calls arrived";
    EXPECT_EQ(m_window.calls, expected);
    // The wait above looks only at the last reply; this counts any earlier one that is missing or
    // came back as an error.
    const auto errors = std::count_if(pending.begin(), pending.end(), [](const QDBusPendingCall& c) {
        return !c.isFinished() || c.isError();
    });
    EXPECT_EQ(errors, 0);
}

TEST_F(Service, ASecondCopyFindsTheNameTakenAndTheFirstKeepsServing)
{
    m_service->Start();
    FakeWindow second;
    // A connection of its own makes this a different client to the bus, as a second process would
    // be.
    ControlService other(second, Connect("second"));
    // The name stays with its first owner, so the newcomer learns that it is taken, and calls to
    // the name go on reaching the first window.
    EXPECT_EQ(other.Register(), ControlService::Claim::Taken);
    EXPECT_EQ(Call(QStringLiteral("Raise")).outcome, Outcome::Ok);
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"raise"});
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(Service, TheClientSaysWhenNoCopyRunsOrTheCopyDoesNotAnswer)
{
    // Never started: the copy holds the call, as one stuck in a message box would.
    const CallResult stuck = Call(QStringLiteral("Raise"), {}, 300);
    EXPECT_EQ(stuck.outcome, Outcome::NoAnswer);
    EXPECT_TRUE(stuck.message.contains("did not answer within 0.3 s")) << stuck.message.toStdString();
    EXPECT_EQ(ExitStatusOf(stuck.outcome), kExitNoAnswer);

    // Destroying the service gives up the name, so the next call finds no owner, which is a
    // different outcome from an owner that stays silent.
    m_service.reset();
    const CallResult gone = Call(QStringLiteral("Raise"));
    EXPECT_EQ(gone.outcome, Outcome::NoCopy);
    EXPECT_EQ(ExitStatusOf(gone.outcome), kExitNoCopy);

    // No connection of this name was ever made, so the client has no bus to ask. It can be called
    // on this thread, as there is no reply for the service to give.
    const CallResult unconnected = ControlClient(QDBusConnection(QStringLiteral("never-connected"))).Call(QStringLiteral("Raise"));
    EXPECT_EQ(unconnected.outcome, Outcome::NoBus);
    EXPECT_EQ(ExitStatusOf(unconnected.outcome), kExitNoBus);
}

// Needs no bus. It covers a preset that does not exist, which counts as wrong usage and not as a
// refusal by the copy.
TEST(ExitStatus, FollowsTheOutcome)
{
    EXPECT_EQ(ExitStatusOf(Outcome::Ok), kExitOk);
    EXPECT_EQ(ExitStatusOf(Outcome::BadPreset), kExitUsage);
    EXPECT_EQ(ExitStatusOf(Outcome::Refused), kExitRefused);
}

}  // namespace
}  // namespace tarvik::control

#include "service_test.moc"
