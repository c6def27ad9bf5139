#pragma once
// Tells when a serial device appears or disappears, so that a device list can be read again.
// The platform's event loop gives the notices; each platform implements NewDeviceWatch.

#include <functional>
#include <memory>

namespace tarvik::watch {

class DeviceWatcher {
public:
    virtual ~DeviceWatcher() = default;
};

// Runs changed on the event loop after serial devices came or went, at most once per turn
// of the loop however many changes came in it, for as long as the returned object lives.
std::unique_ptr<DeviceWatcher> NewDeviceWatch(std::function<void()> changed);

}  // namespace tarvik::watch
