#pragma once
// Which device file stands behind a port name. Only "COM1".."COM4" name a device: the
// user may point each at any path (a USB adapter, a /dev/serial/by-id link) in the
// profile section "Devices"; otherwise COMn is the n-th built-in port, /dev/ttyS(n-1).

#include <string>
#include <string_view>

namespace tarvik {

class Profile;

// The device path for a port name (case-insensitive), or "" when the name is no port.
std::string ResolveCommDevice(const Profile& profile, std::string_view name);

}  // namespace tarvik
