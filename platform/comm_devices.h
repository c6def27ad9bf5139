#pragma once
// Which device file stands behind a port name. Only "COM1".."COM4" name a device: the user
// may point each at any path (a USB adapter, a /dev/serial/by-id link); otherwise COMn is the
// n-th built-in port, /dev/ttyS(n-1) on Linux and the system's COMn on Windows.

#include <functional>
#include <string>
#include <string_view>

namespace tarvik::platform {

// The user's mapping: the path given for an upper-case port name ("COM1"), "" for none.
using DeviceMapping = std::function<std::string(std::string_view portName)>;
// The device path for a port name: what a caller hands the comm functions to open one.
using DeviceResolver = std::function<std::string(std::string_view portName)>;

// The device path for a port name (case-insensitive), or "" when the name is no port.
std::string ResolveCommDevice(std::string_view name, const DeviceMapping& mapping);

}  // namespace tarvik::platform
