#pragma once
// The end of the session bus a copy serves on, as its connection learns it: the user
// logged out, dbus-run-session ended, the daemon was killed. Nothing can reach the copy
// after that.

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace tarvik::control {

class BusEnd : public QObject {
    Q_OBJECT
public:
    // gone runs on the event loop once the connection has lost its bus.
    BusEnd(QDBusConnection bus, std::function<void()> gone);

private slots:
    void Disconnected();

private:
    std::function<void()> m_gone;
};

}  // namespace tarvik::control
