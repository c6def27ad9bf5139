#include "platform/device_access.h"

namespace tarvik::platform {

// A port's access on Windows is no owner, group and mode a user could be told to change:
// a refused port is one that another program holds, which the link's own words say.
std::optional<DeviceAccess> ExamineDevice(const std::string&) { return std::nullopt; }

}  // namespace tarvik::platform
