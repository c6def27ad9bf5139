#include "platform/comm_error.h"

#include <cerrno>

namespace tarvik::platform {

PortFault ClassifyPortError(const PortError& err)
{
    switch (err.error) {
    case 0:
        return PortFault::None;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return PortFault::NoDevice;
    case EACCES:
    case EPERM:
    case EROFS:
        return PortFault::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK:
        return PortFault::Busy;
    case ENOTTY:
        return PortFault::NotSerial;
    default:
        return PortFault::Other;
    }
}

}  // namespace tarvik::platform
