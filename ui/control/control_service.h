#pragma once
// The window on the session bus: the interface org.example.tarvik.Filter at
// /org/example/tarvik, with its two properties and their PropertiesChanged signal.
// Every call runs on the window's thread, one after the other in the order the bus
// delivered them. Calls that arrive before the window is ready are held and answered,
// in order, once Start() says it is.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>

#include <vector>

#include "ui/control/filter_control.h"

namespace tarvik::control {

class ControlService : public QDBusVirtualObject {
public:
    enum class Claim { Serving, Taken, Failed };

    ControlService(FilterControl& control, QDBusConnection connection);
    // Leaves the bus: the name goes first, so a new copy can take it at once.
    ~ControlService() override;

    // Puts the object on the bus and asks for the service name without queueing for it;
    // Taken means another copy holds the name.
    Claim Register();
    // The window is ready: held calls are answered now, later ones as they come.
    void Start();
    // The window's selection or link state may have changed; announces what did.
    void Changed();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage Answer(const QDBusMessage& call);
    QDBusMessage AnswerProperties(const QDBusMessage& call);
    // Refuses a call that would send to the KAM while the sheet is open.
    bool RefuseWhileSheetOpen(const QDBusMessage& call, QDBusMessage& refusal) const;
    int SelectionNumber() const;
    QString LinkText() const;

    FilterControl& m_control;
    QDBusConnection m_connection;
    bool m_registered = false;
    bool m_named = false;
    bool m_ready = false;
    std::vector<QDBusMessage> m_held;
    int m_lastSelection;
    QString m_lastLink;
};

}  // namespace tarvik::control
