/*
 * Sends a call to the running copy, blocks until it is answered or given up, and turns the result
 * into an outcome, an exit status and one line for the user. Call and GetProperties only build the
 * message; Send sorts the reply or the error's name into a CallResult. ExitStatusOf maps the
 * outcome to a status, while SwitchStatusOf also reads the reply, as a switch that was answered
 * may still have failed. FindSessionBus belongs before the connection is opened, since it may set
 * the address that is used.
 */
#include "control/linux/control_client.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "platform/app_paths.h"
#include "control/linux/bus_names.h"
#include "control/linux/bus_types.h"
#include "control/exit_status.h"
#include "control/linux/link_values.h"
#include "control/linux/switch_replies.h"
#include "words/link_text.h"

namespace tarvik::control {

namespace {

// A call that fails for want of a reply this long before its time was up did not time out:
// its recipient left.
constexpr int kEndingMarginMs = 500;

}  // namespace

QString OwnLinkText(const QVariant& values, const QString& copysText)
{
    // A map nested in a message arrives still marshalled, and qdbus_cast unpacks it; a missing
    // value becomes an empty map.
    const std::optional<LinkState> state = LinkStateOf(qdbus_cast<QVariantMap>(values));
    return state ? QString::fromStdString(LinkStateText(*state)) : copysText;
}

int ExitStatusOf(CallResult::Outcome outcome)
{
    switch (outcome) {
    case CallResult::Outcome::Ok:
        return kExitOk;
    case CallResult::Outcome::NoCopy:
        return kExitNoCopy;
    case CallResult::Outcome::NoAnswer:
        return kExitNoAnswer;
    case CallResult::Outcome::NoBus:
        return kExitNoBus;
    case CallResult::Outcome::BadPreset:
        return kExitUsage;
    case CallResult::Outcome::Refused:
    case CallResult::Outcome::Ending:
        return kExitRefused;
    }
    // Only a value outside the enumeration gets here, and it counts as a failure.
    return kExitRefused;
}

SwitchStatus SwitchStatusOf(const CallResult& result)
{
    // Ok means only that a reply came; what the KAM made of the switch is in the reply's
    // arguments: word, link text, link values.
    if (result.outcome != CallResult::Outcome::Ok)
        return {ExitStatusOf(result.outcome), result.message};
    // value() yields an empty QVariant for an argument that is not there, so a reply without
    // arguments gives an empty word and falls through to the last return, a failure.
    const QList<QVariant> args = result.reply.arguments();
    const QString word = args.value(0).toString();
    const QString text = OwnLinkText(args.value(2), args.value(1).toString());
    if (word == QLatin1String(kAcknowledged))
        return {kExitOk, {}};
    // The link text says it: "Sent, no answer: ...", "Not sent, ...".
    if (word == QLatin1String(kUnconfirmed))
        return {kExitUnconfirmed, text};
    if (word == QLatin1String(kRefused) || word == QLatin1String(kNotSent))
        return {kExitRefused, text};
    return {kExitRefused, QCoreApplication::translate("ControlClient", "the running copy gave no outcome for the switch")};
}

namespace {

// The copy's refusals by their names, in this start's language; the bus's own message
// (English) for the others, whose words the copy cannot know better.
QString OwnWords(const QDBusMessage& error)
{
    const QString name = error.errorName();
    if (name == QLatin1String(kErrorSheetOpen))
        return QCoreApplication::translate("ControlClient",
                                           "the settings sheet is open: nothing was sent; close it and try again");
    // Argument 0 is the error message itself, 1 the link text, 2 the link's values. Without the
    // text there is nothing to fill %1 with, and the bus's own message is used.
    if (name == QLatin1String(kErrorBoxOpen) && error.arguments().size() > 1)
        return QCoreApplication::translate(
                   "ControlClient", "a message box is open in the window (%1): nothing was sent; close it and try again")
            .arg(OwnLinkText(error.arguments().value(2), error.arguments().value(1).toString()));
    if (name == QLatin1String(kErrorNoWindow))
        return QCoreApplication::translate("ControlClient", "this copy runs without a window (tarvik --headless)");
    return error.errorMessage();
}

}  // namespace

QString SessionBusSocket()
{
    return QDir(QString::fromStdString(platform::RuntimeDir())).filePath(QStringLiteral("bus"));
}

bool FindSessionBus()
{
    // An address that is already set wins and is not tried here; whether it leads to a bus shows
    // only when connecting.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString socket = SessionBusSocket();
    if (!QFileInfo::exists(socket))
        return false;
    // Changes the environment of the whole process, which programs started from it inherit too.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).toLocal8Bit());
    return true;
}

ControlClient::ControlClient(QDBusConnection connection, int timeoutMs)
    : m_connection(std::move(connection)), m_timeoutMs(timeoutMs)
{
    RegisterBusTypes();
}

CallResult ControlClient::Call(const QString& member, const QList<QVariant>& args) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), member);
    call.setArguments(args);
    return Send(call);
}

CallResult ControlClient::GetProperties() const
{
    // The properties are read through the standard interface on the same object; the Filter
    // interface goes along as the argument that says whose properties are meant.
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << QString::fromLatin1(kInterface);
    return Send(call);
}

CallResult ControlClient::Send(QDBusMessage call) const
{
    using Outcome = CallResult::Outcome;
    if (!m_connection.isConnected())
        return {Outcome::NoBus, {},
                QCoreApplication::translate("ControlClient", "cannot connect to the session bus: %1")
                    .arg(m_connection.lastError().message())};
    // Only a copy the user started counts; the bus must not start one.
    call.setAutoStartService(false);
    // The time waited is what tells a copy that left from one that stayed silent, as the bus
    // reports NoReply for both. With the default 5000 ms, NoReply after 1200 ms means Ending,
    // after 4800 ms NoAnswer. With a limit of 500 ms or less, it is never taken as leaving.
    QElapsedTimer waited;
    waited.start();
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, m_timeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {Outcome::Ok, reply, {}};
    const QString name = reply.errorName();
    // The copy refused it as it ended, had already let its object go, or left the bus
    // without a reply well before the time was up: nothing was carried out.
    const bool leftEarly = name == QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
                           waited.elapsed() < m_timeoutMs - kEndingMarginMs;
    // Tested before the NoReply case below, which would otherwise report an early leaver as a
    // timeout.
    if (name == QLatin1String(kErrorEnding) || name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
        leftEarly)
        return {Outcome::Ending, reply,
                QCoreApplication::translate("ControlClient", "not sent: the copy is ending")};
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {Outcome::NoCopy, reply,
                QCoreApplication::translate("ControlClient", "no copy of the program is running")};
    // A NoReply that gets this far came within the last 500 ms of the limit or later. Dividing by
    // 1000.0 keeps fractions: 2500 ms reads as 2.5 s.
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return {Outcome::NoAnswer, reply,
                QCoreApplication::translate("ControlClient", "the running copy did not answer within %1 s")
                    .arg(m_timeoutMs / 1000.0)};
    if (name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return {Outcome::NoBus, reply,
                QCoreApplication::translate("ControlClient", "lost the session bus: %1").arg(reply.errorMessage())};
    // These four blame the caller's argument and lead to kExitUsage; an error not recognised by
    // now is Refused and leads to kExitRefused. OwnWords has no text for the four, so their
    // message stays as the copy sent it.
    const bool badPreset = name == QLatin1String(kErrorNoSuchPreset) || name == QLatin1String(kErrorAmbiguousName) ||
                           name == QLatin1String(kErrorOutOfRange) || name == QLatin1String(kErrorNameTooLong);
    return {badPreset ? Outcome::BadPreset : Outcome::Refused, reply, OwnWords(reply)};
}

}  // namespace tarvik::control
