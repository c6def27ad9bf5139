#include "app/linux/launch.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QTextStream>
#include <QVariantMap>

#include <cstdio>

#include "core/settings_table.h"
#include "control/linux/bus_names.h"
#include "control/linux/bus_types.h"
#include "control/linux/control_client.h"
#include "app/linux/display.h"
#include "control/exit_status.h"
#include "control/preset_choice.h"
#include "control/linux/qt_text.h"
#include "app/linux/start_copy.h"

namespace tarvik::control {

namespace {

void Say(FILE* stream, const QString& line)
{
    QTextStream(stream) << line << Qt::endl;
}

// The reason may hold what a caller, the profile or the running copy said: made printable
// here, whoever wrote it.
int Fail(int status, const QString& reason)
{
    Say(stderr, QStringLiteral("tarvik: ") + Printable(reason));
    return status;
}

// The exit status of a call whose answer needs no printing.
int Finish(const CallResult& result)
{
    return result.outcome == CallResult::Outcome::Ok ? kExitOk : Fail(ExitStatusOf(result.outcome), result.message);
}

// The exit status of a switch: 0 only when the KAM acknowledged it.
int FinishSwitch(const CallResult& result)
{
    const SwitchStatus outcome = SwitchStatusOf(result);
    return outcome.status == kExitOk ? kExitOk : Fail(outcome.status, outcome.message);
}

constexpr const char* kNoBusReason =
    QT_TRANSLATE_NOOP("Launch", "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and there is no %1)");

// A connection of this start's own, closed before the window's toolkit starts: the
// default session connection would outlive its application object and then deliver
// nothing to the window that takes over the bus.
class CommandBus {
public:
    CommandBus() : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName)) {}
    ~CommandBus() { QDBusConnection::disconnectFromBus(kName); }
    CommandBus(const CommandBus&) = delete;
    CommandBus& operator=(const CommandBus&) = delete;
    const QDBusConnection& Connection() const { return m_connection; }

private:
    static constexpr const char* kName = "tarvik-command";
    QDBusConnection m_connection;
};

std::vector<PresetInfo> StoredPresets(const Profile& profile)
{
    Settings stored;
    LoadSettings(profile, PresetKeys(), stored);
    return NumberedPresets(stored.presets);
}

QString Caption(const BusPreset& preset)
{
    return QString::fromStdString(PlainCaption(preset.caption.toStdString()));
}

QList<BusPreset> PresetsOf(const CallResult& result)
{
    return qdbus_cast<QList<BusPreset>>(result.reply.arguments().value(0));
}

int List(const ControlClient& client)
{
    const CallResult result = client.Call(QStringLiteral("ListPresets"));
    if (result.outcome != CallResult::Outcome::Ok)
        return Fail(ExitStatusOf(result.outcome), result.message);
    // Tab-separated so that a script can cut the fields; the caption is as the user reads it,
    // escaped so that no tab or line break in it can shift a field.
    for (const BusPreset& p : PresetsOf(result))
        Say(stdout, QStringLiteral("%1\t%2\t%3\t%4\t%5")
                        .arg(p.number)
                        .arg(Field(Caption(p)))
                        .arg(p.lowFreq)
                        .arg(p.highFreq)
                        .arg(p.selected ? QStringLiteral("*") : QStringLiteral("-")));
    return kExitOk;
}

int Status(const ControlClient& client)
{
    const CallResult props = client.GetProperties();
    if (props.outcome != CallResult::Outcome::Ok)
        return Fail(ExitStatusOf(props.outcome), props.message);
    const QVariantMap values = qdbus_cast<QVariantMap>(props.reply.arguments().value(0));
    const int selection = values.value(QStringLiteral("Selection")).toInt();
    QString selected = values.value(QStringLiteral("Restored")).toBool() ? QStringLiteral("restore pair")
                                                                         : QStringLiteral("none");
    // The edges as --list prints them: plain numbers.
    for (const BusPreset& p : qdbus_cast<QList<BusPreset>>(values.value(QStringLiteral("Presets"))))
        if (p.number == selection)
            selected = QStringLiteral("%1 %2 (%3 - %4)")
                           .arg(p.number)
                           .arg(Printable(Caption(p)))
                           .arg(p.lowFreq)
                           .arg(p.highFreq);
    const QString link =
        Printable(OwnLinkText(values.value(QStringLiteral("Link")), values.value(QStringLiteral("LinkText")).toString()));
    Say(stdout, QStringLiteral("selected: %1; link: %2").arg(selected, link));
    return kExitOk;
}

// A name or number the running copy refused, worded here in this start's language from
// the copy's own presets; its message as it came when they cannot be read.
CallResult Reworded(const ControlClient& client, const std::string& text, CallResult result)
{
    if (result.outcome != CallResult::Outcome::BadPreset)
        return result;
    const CallResult listed = client.Call(QStringLiteral("ListPresets"));
    if (listed.outcome != CallResult::Outcome::Ok)
        return result;
    std::vector<PresetInfo> presets;
    for (const BusPreset& p : PresetsOf(listed))
        presets.push_back({p.number, p.caption.toStdString(), p.lowFreq, p.highFreq});
    if (const PresetChoice again = ChooseByText(presets, text); again.fault != PresetChoice::Fault::None)
        result.message = QString::fromStdString(again.message);
    return result;
}

// --preset; client is none where there is no bus. A number means the same everywhere and
// is checked here; a name is matched by the running copy against its own captions, or,
// with no copy running, against the stored ones before a copy is started (or, without a
// bus, before this start opens the window itself).
std::optional<int> Preset(const Command& command, const ControlClient* client, Profile& profile,
                          LaunchRequest& request)
{
    const std::string& text = command.preset;
    const PresetChoice stored = ChooseByText(StoredPresets(profile), text);
    const bool byNumber = IsPresetNumber(text);
    // A text too long to be meant is refused here, whatever copy runs.
    if ((byNumber || stored.fault == PresetChoice::Fault::TooLong) && stored.fault != PresetChoice::Fault::None)
        return Fail(kExitUsage, QString::fromStdString(stored.message));
    const auto select = [&] {
        return byNumber ? client->Call(QStringLiteral("SelectPreset"), {stored.index + 1})
                        : client->Call(QStringLiteral("SelectPresetByName"), {QString::fromStdString(command.preset)});
    };
    CallResult result;
    if (client && (result = select()).outcome != CallResult::Outcome::NoCopy &&
        result.outcome != CallResult::Outcome::Ending)
        return FinishSwitch(Reworded(*client, text, result));
    if (stored.fault != PresetChoice::Fault::None)
        return Fail(kExitUsage, QString::fromStdString(stored.message));
    // The copy that was asked is ending: once it has left the bus, a new one is started
    // for the switch, as if none had run.
    if (result.outcome == CallResult::Outcome::Ending && !WaitForCopy(client->Connection(), false))
        return FinishSwitch(result);
    if (client) {
        // No copy runs: one is started apart from this caller, which never becomes the
        // window itself and so never keeps a script waiting.
        QString why;
        StartedCopy copy;
        if (!StartCopy(client->Connection(), copy, why))
            return Fail(kExitRefused, why);
        switch (WaitForStartedCopy(client->Connection(), copy, why)) {
        case Arrival::OnBus:
            break;
        case Arrival::Ended:
            return Fail(kExitRefused,
                        QCoreApplication::translate("Launch",
                                                    "the copy started for this ended before it came onto the "
                                                    "session bus: %1")
                            .arg(why));
        case Arrival::TimedOut:
            return Fail(kExitNoAnswer,
                        QCoreApplication::translate(
                            "Launch", "the copy started for this did not come onto the session bus within %1 s")
                            .arg(kStartTimeoutMs / 1000));
        }
        return FinishSwitch(select());
    }
    request.preset = stored.index;
    return std::nullopt;
}

// The copy that runs has no window: it hands the KAM over to the window this start
// opens, which shows (and sends again) the preset that copy showed. The copy ends without
// the restore pair, so the KAM goes from one to the other as it is, and no two copies
// fight for the port.
std::optional<int> TakeOver(const ControlClient& client, LaunchRequest& request)
{
    const CallResult yielded = client.Call(QStringLiteral("YieldToWindow"));
    if (yielded.outcome != CallResult::Outcome::Ok)
        return Fail(ExitStatusOf(yielded.outcome), yielded.message);
    if (!WaitForCopy(client.Connection(), false))
        return Fail(kExitNoAnswer,
                    QCoreApplication::translate("Launch",
                                                "the copy without a window did not leave the session bus within %1 s")
                        .arg(kStartTimeoutMs / 1000));
    request.preset = yielded.reply.arguments().value(0).toInt() - 1;
    request.useBus = true;
    return std::nullopt;
}

// No bus to reach a copy through, or one that cannot be used (nothing listens, another
// user's): asking a copy fails, but the window still runs, alone.
std::optional<int> WithoutBus(const Command& command, const QString& reason, Profile& profile,
                              LaunchRequest& request)
{
    request.useBus = false;
    if (command.action != Command::Action::Window && command.action != Command::Action::Preset)
        return Fail(kExitNoBus, QCoreApplication::translate("Launch", "%1, so no running copy can be reached").arg(reason));
    if (QString why; !DisplayReachable(why))
        return Fail(kExitNoBus,
                    QCoreApplication::translate(
                        "Launch", "%1 and %2: no window can open, and nothing could reach a copy without one")
                        .arg(why, reason));
    if (command.action == Command::Action::Preset)
        if (std::optional<int> refused = Preset(command, nullptr, profile, request))
            return refused;
    Say(stderr, QCoreApplication::translate("Launch",
                                            "tarvik: %1: the window runs alone and other programs cannot control it")
                    .arg(Printable(reason)));
    return std::nullopt;
}

}  // namespace

std::optional<int> RunCommand(const Command& command, Profile& profile, LaunchRequest& request)
{
    using Action = Command::Action;
    switch (command.action) {
    case Action::Help:
        QTextStream(stdout) << QString::fromStdString(command.text);
        return kExitOk;
    case Action::Version:
        Say(stdout, QString::fromStdString(command.text));
        return kExitOk;
    case Action::Usage:
        return Fail(kExitUsage, QString::fromStdString(command.text));
    default:
        break;
    }

    if (!FindSessionBus())
        return WithoutBus(command, QCoreApplication::translate("Launch", kNoBusReason).arg(SessionBusSocket()), profile,
                          request);
    const CommandBus bus;
    if (!bus.Connection().isConnected())
        return WithoutBus(
            command,
            QCoreApplication::translate("Launch", "the session bus cannot be used (%1)")
                .arg(bus.Connection().lastError().message()),
            profile, request);
    request.useBus = true;
    const ControlClient client(bus.Connection());
    switch (command.action) {
    case Action::Window: {
        CallResult result = client.Call(QStringLiteral("Raise"));
        if (result.outcome == CallResult::Outcome::NoCopy)
            return std::nullopt;
        // The copy that runs has no window; one is wanted here, and can open.
        if (QString why; result.reply.errorName() == QLatin1String(kErrorNoWindow) && DisplayReachable(why))
            return TakeOver(client, request);
        return Finish(result);
    }
    case Action::Preset:
        return Preset(command, &client, profile, request);
    case Action::List:
        return List(client);
    case Action::Status:
        return Status(client);
    case Action::Restore:
        return FinishSwitch(client.Call(QStringLiteral("Restore")));
    case Action::Quit:
        return Finish(client.Call(QStringLiteral("Quit")));
    default:
        return Fail(kExitUsage, QStringLiteral("unexpected command"));
    }
}

}  // namespace tarvik::control
