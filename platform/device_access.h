#pragma once
// Who may read and write a device, as far as the system says: what a refused user is told
// is built from these facts. Each platform implements ExamineDevice.

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik::platform {

struct DeviceAccess {
    std::string path;        // as the user named it, links included
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0;  // permission bits
    std::string groupName;   // empty when the group has no name
    std::uint32_t user = 0;  // who was refused
    std::string kernelName;  // the kernel's name of the device ("ttyUSB0"), empty if unknown
    std::string subsystem;   // its kernel subsystem ("tty"), empty if unknown
};

// The facts for the device at path and the user running this program; none when the
// device cannot be examined.
std::optional<DeviceAccess> ExamineDevice(const std::string& path);

}  // namespace tarvik::platform
