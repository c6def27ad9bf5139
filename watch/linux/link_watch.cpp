#include "watch/linux/link_watch.h"

#include <QFileInfo>
#include <QSocketNotifier>

namespace tarvik::ui {

LinkWatch::LinkWatch(KamSession& session) : m_session(session)
{
    // Only a device that is there again is worth an opening: one that just went keeps the
    // reason it went for.
    connect(&m_devices, &DeviceWatch::Changed, this, [this] {
        if (m_session.LinkMayComeBack() && QFileInfo::exists(QString::fromStdString(m_session.Link().device)))
            m_session.OnDeviceBack();
    });
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, [this] { m_session.OnWake(); });
    m_session.SetWatcher(this);
}

LinkWatch::~LinkWatch()
{
    m_session.SetWatcher(nullptr);
}

void LinkWatch::DropNotifiers()
{
    // It may be the very notifier whose signal is being handled: it goes later, but hears
    // nothing more from now on. It stays a child of the watch, so an event loop that ends
    // before it gets round to it still leaves nothing behind.
    for (std::unique_ptr<QSocketNotifier>* notifier : {&m_notifier, &m_writable})
        if (*notifier) {
            (*notifier)->setEnabled(false);
            notifier->release()->deleteLater();
        }
}

void LinkWatch::Follow(platform::CommHandle handle, const std::string& device)
{
    DropNotifiers();
    if (handle != platform::kInvalidComm) {
        m_notifier = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Read, this);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { m_session.OnReadable(); });
        // Only while a line waits for room: a terminal is writable nearly always.
        m_writable = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Write, this);
        m_writable->setEnabled(false);
        connect(m_writable.get(), &QSocketNotifier::activated, this, [this] { m_session.OnWake(); });
    }
    // The node itself, or the link to it (a /dev/serial/by-id name, a pseudo-terminal's
    // link), comes back in this directory.
    const QString path = QString::fromStdString(device);
    if (path.startsWith('/'))
        m_devices.WatchDirectory(QFileInfo(path).absolutePath());
}

void LinkWatch::Stop()
{
    DropNotifiers();
}

void LinkWatch::Await(bool writable, std::chrono::milliseconds after)
{
    if (m_writable)
        m_writable->setEnabled(writable);
    if (after.count() < 0)
        m_wake.stop();
    else
        m_wake.start(after);
}

}  // namespace tarvik::ui

std::unique_ptr<tarvik::LinkWatcher> tarvik::watch::NewLinkWatch(KamSession& session)
{
    return std::make_unique<ui::LinkWatch>(session);
}
