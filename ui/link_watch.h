#pragma once
// Watches the link to the KAM from the event loop, so nothing ever polls it: the open
// descriptor for the KAM's answers and for a hang-up, and the directory of the device for the
// node or link coming back after it was pulled.

#include <memory>

#include <QObject>

#include "core/kam_link.h"
#include "ui/device_watch.h"

class QSocketNotifier;

namespace tarvik::ui {

class LinkWatch : public QObject {
    Q_OBJECT
public:
    explicit LinkWatch(KamLink& link);
    ~LinkWatch() override;

    // After the link was opened (or failed to open): follows its descriptor, if open, and
    // the directory of its device.
    void Follow();
    // Before the port is closed by its owner, so no notifier outlives its descriptor.
    void Stop();

signals:
    // The KAM answered, or the device hung up: the state may read differently now.
    void StateChanged();
    // A serial device appeared or went while the link is down, and the link's device is
    // there: it may be back.
    void DeviceMayBeBack();

private:
    void OnReadable();
    void DropNotifier();

    KamLink& m_link;
    std::unique_ptr<QSocketNotifier> m_notifier;
    DeviceWatch m_devices;
};

}  // namespace tarvik::ui
