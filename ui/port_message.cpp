#include "ui/port_message.h"

#include <cstring>

#include "ui/framework/message_box.h"

namespace {

std::string Reason(const tarvik::PortError& error)
{
    using tarvik::PortFault;
    switch (tarvik::ClassifyPortError(error)) {
    case PortFault::None:
        return {};
    case PortFault::NoDevice:
        return "no such device";
    case PortFault::PermissionDenied:
        return "permission denied";
    case PortFault::Busy:
        return "busy, held by another program";
    case PortFault::NotSerial:
        return "not a serial device";
    case PortFault::Other:
        break;
    }
    return std::strerror(error.error);
}

}  // namespace

std::string PortMessageDetail(const tarvik::PortError& error)
{
    const std::string reason = Reason(error);
    if (reason.empty())
        return error.device;
    if (error.device.empty())
        return reason + ".";
    return error.device + ": " + reason + ".";
}

void ShowPortMessage(unsigned nIDPrompt, const tarvik::PortError& error)
{
    AfxMessageBox(nIDPrompt, PortMessageDetail(error));
}
