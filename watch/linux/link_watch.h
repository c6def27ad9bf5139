#pragma once
// The link watch on Linux (watch/link_watch.h), on Qt's event loop: the open
// descriptor for the KAM's answers and for a hang-up, and the directory of the device for the
// node or link coming back after it was pulled. It needs no widget.

#include <memory>
#include <string>

#include <QObject>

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

private:
    void DropNotifier();

    KamSession& m_session;
    std::unique_ptr<QSocketNotifier> m_notifier;
    DeviceWatch m_devices;
};

}  // namespace tarvik::ui
