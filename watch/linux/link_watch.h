#pragma once
// Drives a KAM session from the event loop, so nothing ever polls or waits on the link: the
// open descriptor for the KAM's answers, a hang-up and room to write, a timer for the
// moments the session asks for, and the directory of the device for the node or link coming
// back after it was pulled. It needs no widget.

#include <memory>
#include <string>

#include <QObject>
#include <QTimer>

#include "core/kam_session.h"
#include "watch/link_watch.h"
#include "watch/linux/device_watch.h"

class QSocketNotifier;

namespace tarvik::ui {

class LinkWatch : public QObject, public LinkWatcher {
    Q_OBJECT
public:
    // Becomes the session's watcher for as long as it lives.
    explicit LinkWatch(KamSession& session);
    ~LinkWatch() override;

    void Follow(platform::CommHandle handle, const std::string& device) override;
    void Stop() override;
    void Await(bool writable, std::chrono::milliseconds after) override;

private:
    void DropNotifiers();

    KamSession& m_session;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QSocketNotifier> m_writable;
    QTimer m_wake;
    DeviceWatch m_devices;
};

}  // namespace tarvik::ui
