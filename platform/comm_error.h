#pragma once
// Why a serial-port call failed: the device path it concerned and the errno it left.
// The port's messages show this under their text, so it must name what the user can fix.

#include <string>

namespace tarvik::platform {

struct PortError {
    std::string device;  // the path tried; the name as given when it maps to no device
    int error = 0;       // errno of the failing call, 0 when nothing failed
};

enum class PortFault { None, NoDevice, PermissionDenied, Busy, NotSerial, Other };

// The user-facing kind of failure behind an errno.
PortFault ClassifyPortError(const PortError& err);

}  // namespace tarvik::platform
