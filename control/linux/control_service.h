#pragma once
// The running copy on the session bus, with its window or without one: the interface
// org.example.tarvik.Filter at /org/example/tarvik, its properties and their
// PropertiesChanged signal, and org.freedesktop.Application. Every call runs on the
// copy's thread, one after the other in the order the bus delivered them. Reads are
// answered at once; calls that arrive before the copy is ready are held and answered, in
// order, once Start() says it is, and switching calls reply once the KAM's answer is in
// (see switch_replies.h).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <QVariantMap>

#include <vector>

#include "control/linux/bus_types.h"
#include "control/filter_control.h"
#include "control/preset_choice.h"
#include "control/session_run.h"
#include "control/linux/switch_replies.h"

namespace tarvik::control {

class ControlService : public QDBusVirtualObject, public Serving {
public:
    enum class Claim { Serving, Taken, Failed };

    ControlService(FilterControl& control, QDBusConnection connection);
    // Leaves the bus: calls still waiting for the KAM are answered first, then the name
    // goes, so a new copy can take it at once.
    ~ControlService() override;

    // Puts the object on the bus and asks for the service name without queueing for it;
    // Taken means another copy holds the name.
    Claim Register();
    // The window is ready: held calls are answered now, later ones as they come.
    void Start() override;
    // The copy is ending: calls still waiting for the KAM are answered now (unconfirmed),
    // before the restore pair goes out; calls that would act are refused from now on.
    void End() override;
    // The session now reads as view: announces the properties change names, and answers
    // the calls the link's state now settles.
    void Changed(const SessionView& view, const SessionChange& change);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // The reply, or none (an invalid message) when the call waits for its outcome.
    QDBusMessage Answer(const QDBusMessage& call);
    QDBusMessage Chosen(const QDBusMessage& call, const PresetChoice& choice);
    // Makes the switch and holds the call until the KAM's answer settles it.
    QDBusMessage Switch(const QDBusMessage& call, SwitchTarget target);
    void Reply(const QDBusMessage& call, const QDBusMessage& reply);
    // Raises the window, or says there is none.
    QDBusMessage Raised(const QDBusMessage& call);
    QDBusMessage AnswerProperties(const QDBusMessage& call);
    // org.freedesktop.Application: Activate raises the window.
    QDBusMessage AnswerApplication(const QDBusMessage& call);
    // Refuses a call that would send to the KAM while the sheet or a message box is open.
    bool RefuseWhileBusy(const QDBusMessage& call, QDBusMessage& refusal) const;
    // Whether a call only reads what the copy shows, would send to the KAM, or acts at all.
    static bool Reads(const QDBusMessage& call);
    static bool Sends(const QDBusMessage& call);
    static bool Acts(const QDBusMessage& call);
    // Whether the caller has left the bus (it gave up waiting, or was killed): what it
    // asked for is then not carried out.
    bool CallerGone(const QDBusMessage& call) const;
    // The properties that show the facts of which, by name, as the bus shows them.
    QVariantMap Properties(const SessionView& view, const SessionChange& which) const;
    static QList<BusPreset> PresetList(const SessionView& view);
    QString LinkText() const;

    FilterControl& m_control;
    QDBusConnection m_connection;
    bool m_registered = false;
    bool m_named = false;
    bool m_ready = false;
    bool m_ending = false;
    std::vector<QDBusMessage> m_held;
    SwitchReplies m_replies;
};

}  // namespace tarvik::control
