#include "control/linux/control_service.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QVariantMap>

#include "control/linux/bus_names.h"
#include "control/linux/bus_types.h"
#include "control/linux/interface_xml.h"
#include "control/linux/link_values.h"
#include "control/preset_choice.h"
#include "control/linux/qt_text.h"
#include "translations/tr_text.h"

namespace tarvik::control {

namespace {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
// What desktops call on an application whose menu entry says DBusActivatable.
constexpr const char* kApplication = "org.freedesktop.Application";
constexpr const char* kApplicationXml = R"(<interface name="org.freedesktop.Application">
    <method name="Activate"><arg type="a{sv}" name="platform_data" direction="in"/></method>
    <method name="Open">
      <arg type="as" name="uris" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="ActivateAction">
      <arg type="s" name="action_name" direction="in"/>
      <arg type="av" name="parameter" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
  </interface>)";

QDBusMessage Error(const QDBusMessage& call, const char* name, const std::string& text)
{
    return call.createErrorReply(QString::fromLatin1(name), QString::fromStdString(text));
}

QDBusMessage Error(const QDBusMessage& call, QDBusError::ErrorType type, const QString& text)
{
    return call.createErrorReply(type, text);
}

// A caller's string in a message, never raw: see QuotedName.
QString Echoed(const QString& text)
{
    return QString::fromStdString(QuotedName(text.toStdString()));
}

// What f makes, with the program's texts in English: the bus's error messages are the same
// whatever language the copy's user reads. Only the words: the act that follows runs in
// the user's language again.
template <typename F>
auto InEnglish(F f)
{
    const i18n::SourceTexts english;
    return f();
}

// Refuses a call whose arguments do not fit the member's signature.
bool WrongArguments(const QDBusMessage& call, const char* signature, QDBusMessage& refusal)
{
    if (call.signature() == QLatin1String(signature))
        return false;
    refusal = Error(call, QDBusError::InvalidArgs,
                    QStringLiteral("%1 takes arguments of signature \"%2\", not \"%3\"")
                        .arg(call.member(), QLatin1String(signature), call.signature()));
    return true;
}

// A choice that names no preset.
QDBusMessage Refusal(const QDBusMessage& call, const PresetChoice& choice)
{
    switch (choice.fault) {
    case PresetChoice::Fault::OutOfRange:
        return Error(call, kErrorOutOfRange, choice.message);
    case PresetChoice::Fault::NoSuchName:
        return Error(call, kErrorNoSuchPreset, choice.message);
    case PresetChoice::Fault::Ambiguous:
        return Error(call, kErrorAmbiguousName, choice.message);
    case PresetChoice::Fault::TooLong:
        return Error(call, kErrorNameTooLong, choice.message);
    case PresetChoice::Fault::None:
        break;
    }
    return Error(call, QDBusError::Failed, QStringLiteral("unexpected preset choice"));
}

}  // namespace

ControlService::ControlService(FilterControl& control, QDBusConnection connection)
    : m_control(control),
      m_connection(std::move(connection)),
      m_replies([this](const QDBusMessage& reply) { m_connection.send(reply); })
{
    RegisterBusTypes();
}

ControlService::~ControlService()
{
    End();
    if (m_named)
        m_connection.unregisterService(QString::fromLatin1(kService));
    if (m_registered)
        m_connection.unregisterObject(QString::fromLatin1(kPath));
}

void ControlService::End()
{
    m_ending = true;
    if (m_replies.Waiting()) {
        m_replies.Flush(m_control.View().link);
        // The replies are queued; a round trip to the bus makes sure they were written
        // before the connection goes with the program.
        m_connection.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                         QStringLiteral("/org/freedesktop/DBus"),
                                                         QStringLiteral("org.freedesktop.DBus.Peer"),
                                                         QStringLiteral("Ping")),
                          QDBus::Block, 1000);
    }
}

ControlService::Claim ControlService::Register()
{
    if (!m_connection.isConnected())
        return Claim::Failed;
    // The object comes first: whoever sees the name may call at once.
    m_registered = m_connection.registerVirtualObject(QString::fromLatin1(kPath), this);
    if (!m_registered)
        return Claim::Failed;
    // Without queueing, the bus gives the name to exactly one of two copies started
    // together; the other learns it at once instead of waiting in line.
    QDBusConnectionInterface* bus = m_connection.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus->registerService(QString::fromLatin1(kService), QDBusConnectionInterface::DontQueueService,
                             QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return Claim::Failed;
    m_named = reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_named ? Claim::Serving : Claim::Taken;
}

void ControlService::Start()
{
    m_ready = true;
    std::vector<QDBusMessage> held;
    held.swap(m_held);
    for (const QDBusMessage& call : held) {
        Reply(call, Answer(call));
    }
}

void ControlService::Changed(const SessionView& view, const SessionChange& change)
{
    const QVariantMap changed = Properties(view, change);
    if (!changed.isEmpty() && m_named) {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kProperties),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QString::fromLatin1(kInterface) << changed << QStringList();
        m_connection.send(signal);
    }
    // After the notice, so a caller woken by its reply finds the properties as they are.
    m_replies.Update(view);
}

QString ControlService::introspect(const QString&) const
{
    // The bus framework wraps this in the node and adds its standard interfaces.
    const QString xml = QString::fromUtf8(kInterfaceXml);
    const qsizetype begin = xml.indexOf(QLatin1String("<interface "));
    const qsizetype end = xml.lastIndexOf(QLatin1String("</interface>"));
    return xml.mid(begin, end + qsizetype(sizeof("</interface>") - 1) - begin) + QLatin1String(kApplicationXml);
}

bool ControlService::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString iface = message.interface();
    const bool ours = iface.isEmpty() || iface == QLatin1String(kInterface) || iface == QLatin1String(kProperties) ||
                      iface == QLatin1String(kApplication);
    if (!ours)
        return false;  // introspection and peer calls: the framework answers them
    // Until the copy is ready, what only reads is answered at once, and so is a switch
    // that a box or the sheet refuses anyway; the rest waits its turn.
    QDBusMessage refusal;
    const bool answerNow = Reads(message) || (Sends(message) && RefuseWhileBusy(message, refusal));
    if (!m_ready && !answerNow) {
        m_held.push_back(message);
        return true;
    }
    Reply(message, Answer(message));
    return true;
}

bool ControlService::Reads(const QDBusMessage& call)
{
    return call.interface() == QLatin1String(kProperties) || call.member() == QLatin1String("ListPresets");
}

bool ControlService::Sends(const QDBusMessage& call)
{
    const QString member = call.member();
    return call.interface() != QLatin1String(kProperties) &&
           (member == QLatin1String("SelectPreset") || member == QLatin1String("SelectPresetByName") ||
            member == QLatin1String("Restore"));
}

bool ControlService::Acts(const QDBusMessage& call)
{
    const QString member = call.member();
    if (call.interface() == QLatin1String(kApplication))
        return member == QLatin1String("Activate");
    return Sends(call) || (call.interface() != QLatin1String(kProperties) &&
                           (member == QLatin1String("Raise") || member == QLatin1String("YieldToWindow") ||
                            member == QLatin1String("Quit")));
}

bool ControlService::CallerGone(const QDBusMessage& call) const
{
    const QString sender = call.service();
    if (sender.isEmpty() || !m_connection.interface())
        return false;
    // The bus has seen the caller go before it handed us anything sent after: its answer
    // is the caller's state as of now.
    const QDBusReply<bool> there = m_connection.interface()->isServiceRegistered(sender);
    return there.isValid() && !there.value();
}

void ControlService::Reply(const QDBusMessage& call, const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::InvalidMessage && call.isReplyRequired())
        m_connection.send(reply);
}

QDBusMessage ControlService::Answer(const QDBusMessage& call)
{
    if (Acts(call)) {
        if (m_ending)
            return Error(call, kErrorEnding, std::string("not sent: the copy is ending"));
        // A caller that gave up (its time ran out while this copy was stopped or busy, or
        // it was killed) must not find it done later: a retry would switch twice.
        if (CallerGone(call))
            return {};
    }
    if (call.interface() == QLatin1String(kProperties))
        return AnswerProperties(call);
    if (call.interface() == QLatin1String(kApplication))
        return AnswerApplication(call);
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    QDBusMessage refusal;
    if (member == QLatin1String("SelectPreset")) {
        if (WrongArguments(call, "i", refusal) || RefuseWhileBusy(call, refusal))
            return refusal;
        return Chosen(call, InEnglish([&] { return ChooseByNumber(NumberedPresets(m_control.View().presets), args[0].toInt()); }));
    }
    if (member == QLatin1String("SelectPresetByName")) {
        if (WrongArguments(call, "s", refusal) || RefuseWhileBusy(call, refusal))
            return refusal;
        return Chosen(call, InEnglish([&] {
                          return ChooseByName(NumberedPresets(m_control.View().presets), args[0].toString().toStdString());
                      }));
    }
    if (member == QLatin1String("Restore")) {
        if (WrongArguments(call, "", refusal) || RefuseWhileBusy(call, refusal))
            return refusal;
        return Switch(call, SwitchTarget::ForRestore());
    }
    if (member == QLatin1String("ListPresets")) {
        if (WrongArguments(call, "", refusal))
            return refusal;
        return call.createReply(QVariant::fromValue(PresetList(m_control.View())));
    }
    if (member == QLatin1String("Raise"))
        return WrongArguments(call, "", refusal) ? refusal : Raised(call);
    if (member == QLatin1String("YieldToWindow")) {
        if (WrongArguments(call, "", refusal))
            return refusal;
        const int shown = m_control.View().Selection() + 1;
        if (!m_control.YieldToWindow())
            return Error(call, QDBusError::NotSupported, QStringLiteral("this copy has a window of its own: Raise it"));
        return call.createReply(shown);
    }
    if (member == QLatin1String("Quit")) {
        if (WrongArguments(call, "", refusal))
            return refusal;
        m_control.Quit();
        return call.createReply();
    }
    return Error(call, QDBusError::UnknownMethod,
                 QStringLiteral("%1 has no method %2").arg(QLatin1String(kInterface), member));
}

QDBusMessage ControlService::Chosen(const QDBusMessage& call, const PresetChoice& choice)
{
    return choice.fault == PresetChoice::Fault::None ? Switch(call, SwitchTarget::ForPreset(choice.index))
                                                     : Refusal(call, choice);
}

QDBusMessage ControlService::Switch(const QDBusMessage& call, SwitchTarget target)
{
    const SwitchId id = m_control.Switch(target);
    m_replies.Add(call, id, m_control.View());
    return {};
}

QDBusMessage ControlService::Raised(const QDBusMessage& call)
{
    if (!m_control.Raise())
        return Error(call, kErrorNoWindow, "this copy runs without a window (tarvik --headless)");
    return call.createReply();
}

QDBusMessage ControlService::AnswerApplication(const QDBusMessage& call)
{
    const QString member = call.member();
    QDBusMessage refusal;
    if (member == QLatin1String("Activate"))
        return WrongArguments(call, "a{sv}", refusal) ? refusal : Raised(call);
    if (member == QLatin1String("Open") || member == QLatin1String("ActivateAction"))
        return Error(call, QDBusError::NotSupported, QStringLiteral("Tarvik opens no files and has no actions"));
    return Error(call, QDBusError::UnknownMethod,
                 QStringLiteral("%1 has no method %2").arg(QLatin1String(kApplication), member));
}

QDBusMessage ControlService::AnswerProperties(const QDBusMessage& call)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    const char* signature = member == QLatin1String("Get") ? "ss" : member == QLatin1String("Set") ? "ssv" : "s";
    if (member != QLatin1String("Get") && member != QLatin1String("GetAll") && member != QLatin1String("Set"))
        return Error(call, QDBusError::UnknownMethod, QStringLiteral("no method %1 here").arg(member));
    QDBusMessage refusal;
    if (WrongArguments(call, signature, refusal))
        return refusal;
    if (args[0].toString() != QLatin1String(kInterface))
        return Error(call, QDBusError::UnknownInterface,
                     QStringLiteral("no interface %1 here; the properties are on %2")
                         .arg(Echoed(args[0].toString()), QLatin1String(kInterface)));
    const QVariantMap all = Properties(m_control.View(), SessionChange::All());
    if (member == QLatin1String("GetAll"))
        return call.createReply(all);
    const QString name = args[1].toString();
    if (!all.contains(name))
        return Error(call, QDBusError::UnknownProperty,
                     QStringLiteral("no property %1: there are %2")
                         .arg(Echoed(name), QStringList(all.keys()).join(QStringLiteral(", "))));
    if (member == QLatin1String("Set"))
        return Error(call, QDBusError::PropertyReadOnly, QStringLiteral("%1 is read-only").arg(name));
    return call.createReply(QVariant::fromValue(QDBusVariant(all.value(name))));
}

bool ControlService::RefuseWhileBusy(const QDBusMessage& call, QDBusMessage& refusal) const
{
    // Refused, not queued: the sheet may change the presets the call refers to, a box may
    // wait for a user who is not there, and a caller is better told now than surprised by
    // a switch minutes later (or left to time out).
    // The box is most often about the port: the link's text says what it is about.
    // The link's text also comes as a value of its own, in the copy's words, and as the
    // link's values (link_values.h), for a caller that words the refusal itself.
    if (m_control.BoxOpen()) {
        const QString link = Printable(LinkText());
        refusal = call.createErrorReply(
            QString::fromLatin1(kErrorBoxOpen),
            QStringLiteral("a message box is open in the window (%1): nothing was sent; close it and try again")
                .arg(InEnglish([this] { return Printable(LinkText()); })));
        refusal << link << LinkValues(m_control.View().link);
    } else if (m_control.SheetOpen()) {
        refusal = Error(call, kErrorSheetOpen, "the settings sheet is open: nothing was sent; close it and try again");
    } else {
        return false;
    }
    return true;
}

QVariantMap ControlService::Properties(const SessionView& view, const SessionChange& which) const
{
    QVariantMap properties;
    if (which.selection)
        properties.insert(QStringLiteral("Selection"), view.Selection() + 1);
    if (which.restored)
        properties.insert(QStringLiteral("Restored"), view.Restored());
    // A new selection comes with what became of its commands, even when the KAM answered
    // them before the notice and the link reads as it did for the one before.
    const bool selected = which.selection || which.restored;
    if (which.linkKind || selected)
        properties.insert(QStringLiteral("LinkState"), QString::fromLatin1(LinkWord(view.link.kind)));
    if (which.link || selected) {
        properties.insert(QStringLiteral("LinkText"), LinkText());
        properties.insert(QStringLiteral("Link"), LinkValues(view.link));
    }
    // Each entry says whether it is the one selected.
    if (which.presets || which.selection)
        properties.insert(QStringLiteral("Presets"), QVariant::fromValue(PresetList(view)));
    return properties;
}

QList<BusPreset> ControlService::PresetList(const SessionView& view)
{
    QList<BusPreset> list;
    for (int i = 0; i < kPresetCount; ++i) {
        const Preset& p = view.presets[i];
        list.push_back({i + 1, QString::fromStdString(p.caption), p.lowFreq, p.highFreq, i == view.Selection()});
    }
    return list;
}

QString ControlService::LinkText() const
{
    return QString::fromStdString(m_control.LinkState());
}

}  // namespace tarvik::control
