#pragma once
// The system's own serial-comm functions, as the program opens its port with them.

#include <memory>

#include "platform/comm_api.h"
#include "platform/comm_devices.h"

namespace tarvik::platform {

// resolve turns a port name into the device to open; it is asked at every Open.
std::unique_ptr<CommApi> NewSystemComm(DeviceResolver resolve);

}  // namespace tarvik::platform
