#pragma once
// A session bus of the test's own: a real dbus-daemon listening in a scratch directory,
// stopped when the object goes. Nothing of the user's session is touched.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tarvik::bus_test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    // Empty when the daemon could not be started (then Error() says why).
    const QString& Address() const { return m_address; }
    const QString& Error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

}  // namespace tarvik::bus_test
