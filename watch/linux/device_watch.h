#pragma once
// The device watch on Linux (watch/device_watch.h), also what the link watch follows a
// pulled adapter with. Nothing polls: udev's
// monitor reports tty devices coming and going, and inotify reports links and nodes in the
// directories a caller names (where a /dev/serial/by-id link or a pty's link lives).

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>

#include "watch/device_watch.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace tarvik::ui {

class DeviceWatch : public QObject, public watch::DeviceWatcher {
    Q_OBJECT

public:
    // Watches udev, and the test hook's directory of device links when that is set.
    explicit DeviceWatch(QObject* parent = nullptr);
    ~DeviceWatch() override;
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;

    // Also reports entries of dir being added or removed. A directory that does not exist yet
    // (/dev/serial/by-id before the first adapter is plugged in) is waited for from its nearest
    // existing parent; its appearing counts as a change. An empty name is ignored.
    void WatchDirectory(const QString& dir);

signals:
    // At most once per turn of the event loop, however many events came in it.
    void Changed();

private:
    void OnUdevEvent();
    void OnDirectoryChanged(const QString& dir);
    // Points the file system watcher at each wanted directory, or at its nearest existing
    // parent; true when a wanted directory came or went since the last call.
    bool Rearm();
    void NoteChange();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QFileSystemWatcher m_files;
    QSet<QString> m_wanted;   // the directories callers asked for, cleaned
    QSet<QString> m_present;  // those of them watched themselves, as they exist
    bool m_pending = false;
};

}  // namespace tarvik::ui
