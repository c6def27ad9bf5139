#include "watch/linux/device_watch.h"

#include <libudev.h>

#include <cstdlib>

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include "platform/serial_devices.h"

namespace tarvik::ui {

DeviceWatch::DeviceWatch(QObject* parent) : QObject(parent)
{
    connect(&m_files, &QFileSystemWatcher::directoryChanged, this, &DeviceWatch::OnDirectoryChanged);

    // Events from udev rather than the kernel: by then the node has its owner and mode and
    // the by-id link exists, so a list read at once is complete. Without udev (a container,
    // a chroot) only the watched directories report.
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor && udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "tty", nullptr) >= 0 &&
        udev_monitor_enable_receiving(m_monitor) >= 0) {
        m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DeviceWatch::OnUdevEvent);
    }

    if (const char* hookDir = std::getenv(platform::kSerialDeviceDirVariable); hookDir && *hookDir)
        WatchDirectory(QString::fromLocal8Bit(hookDir));
}

DeviceWatch::~DeviceWatch()
{
    delete m_notifier;  // before the descriptor it watches goes with the monitor
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void DeviceWatch::WatchDirectory(const QString& dir)
{
    if (dir.isEmpty())
        return;  // no path at all, not the working directory
    m_wanted.insert(QDir::cleanPath(QDir(dir).absolutePath()));
    Rearm();  // whether it exists now is where it starts from, not a change
}

void DeviceWatch::OnUdevEvent()
{
    // The socket does not block: take everything queued, one change for all of it.
    bool any = false;
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        udev_device_unref(device);
        any = true;
    }
    if (any)
        NoteChange();
}

void DeviceWatch::OnDirectoryChanged(const QString& dir)
{
    // A change in a parent watched only while a wanted directory is missing matters only
    // when that directory appears.
    const bool wanted = m_wanted.contains(dir);
    if (Rearm() || wanted)
        NoteChange();
}

bool DeviceWatch::Rearm()
{
    QSet<QString> targets;
    QSet<QString> present;
    for (const QString& dir : m_wanted) {
        QString target = dir;
        while (!QFileInfo(target).isDir()) {
            const QString up = QFileInfo(target).path();
            if (up == target)
                break;
            target = up;
        }
        targets.insert(target);
        if (target == dir)
            present.insert(dir);
    }
    // A directory that was removed has already left the watcher's list.
    const QStringList watched = m_files.directories();
    for (const QString& dir : watched)
        if (!targets.contains(dir))
            m_files.removePath(dir);
    for (const QString& dir : targets)
        if (!watched.contains(dir))
            m_files.addPath(dir);
    const bool changed = present != m_present;
    m_present = present;
    return changed;
}

void DeviceWatch::NoteChange()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            emit Changed();
        },
        Qt::QueuedConnection);
}

}  // namespace tarvik::ui

std::unique_ptr<tarvik::watch::DeviceWatcher> tarvik::watch::NewDeviceWatch(std::function<void()> changed)
{
    auto watch = std::make_unique<ui::DeviceWatch>();
    QObject::connect(watch.get(), &ui::DeviceWatch::Changed, watch.get(), std::move(changed));
    return watch;
}
