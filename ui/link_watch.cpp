#include "ui/link_watch.h"

#include <QFileInfo>
#include <QSocketNotifier>

namespace tarvik::ui {

LinkWatch::LinkWatch(KamLink& link) : m_link(link)
{
    // Only a device that is there again is worth an opening: one that just went keeps the
    // reason it went for.
    connect(&m_devices, &DeviceWatch::Changed, this, [this] {
        if (m_link.MayComeBack() && QFileInfo::exists(QString::fromStdString(m_link.State().device)))
            emit DeviceMayBeBack();
    });
}

LinkWatch::~LinkWatch() = default;

void LinkWatch::DropNotifier()
{
    // It may be the very notifier whose signal is being handled: it goes later, but hears
    // nothing more from now on.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
}

void LinkWatch::Follow()
{
    DropNotifier();
    if (m_link.IsOpen()) {
        m_notifier = std::make_unique<QSocketNotifier>(m_link.Handle(), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &LinkWatch::OnReadable);
    }
    // The node itself, or the link to it (a /dev/serial/by-id name, a pseudo-terminal's
    // link), comes back in this directory.
    const QString device = QString::fromStdString(m_link.State().device);
    if (device.startsWith('/'))
        m_devices.WatchDirectory(QFileInfo(device).absolutePath());
}

void LinkWatch::Stop()
{
    DropNotifier();
}

void LinkWatch::OnReadable()
{
    const bool changed = m_link.OnReadable();
    // A hang-up closed the descriptor: its notifier goes before the event loop sees it again.
    if (!m_link.IsOpen())
        DropNotifier();
    if (changed)
        emit StateChanged();
}

}  // namespace tarvik::ui
