#include "control/linux/bus_end.h"

#include <utility>

namespace tarvik::control {

BusEnd::BusEnd(QDBusConnection bus, std::function<void()> gone) : m_gone(std::move(gone))
{
    // The bus library tells its connection of the loss with this local signal, which no
    // other program can send.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                QStringLiteral("Disconnected"), this, SLOT(Disconnected()));
}

void BusEnd::Disconnected()
{
    if (m_gone)
        m_gone();
}

}  // namespace tarvik::control
