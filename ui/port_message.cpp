/*
 * Turns a failed opening of a port into a message box. The failed step picks the message id; that
 * id and the system error then pick a reason and a hint, which are joined to the device and port
 * as the secondary text. Nothing is kept between calls. The fixed wording goes through TrText,
 * while the system's own error strings are used as they come.
 */
#include "ui/port_message.h"

#include <cstring>

#include "res/resource_ids.h"
#include "ui/link_text.h"
#include "ui/framework/message_box.h"
#include "ui/framework/resource_text.h"
#include "ui/permission_hint.h"

namespace {

using tarvik::platform::PortError;
using tarvik::platform::PortFault;
using tarvik::fw::FillArgs;
using tarvik::fw::TrText;

// An empty reason means there is nothing to explain; an empty hint only leaves out the second
// line.
struct Explanation {
    std::string reason;
    std::string hint;
};

Explanation Explain(unsigned nIDPrompt, const PortError& error)
{
    // Decided from the id alone, before the error is classified: an error that classifies as None
    // would otherwise give an empty explanation, and the operator would see just the device and
    // port.
    if (nIDPrompt == tarvik::res::IDS_PORT_BUILD_FAILED)
        return {TrText("PortMessage", "the stored port settings cannot be used"),
                TrText("PortMessage", "Choose the port settings again on the \"Serial Port\" page of the settings.")};
    switch (tarvik::platform::ClassifyPortError(error)) {
    case PortFault::None:
        return {};
    case PortFault::NoDevice:
        return {TrText("PortMessage", "no such device"),
                TrText("PortMessage", "Check that the adapter is plugged in, or choose its device for the port on the "
                                      "\"Serial Port\" page of the settings (kept in the [Devices] section of the "
                                      "profile, for example COM1=/dev/serial/by-id/<your adapter>); those names "
                                      "stay the same whichever USB socket is used.")};
    case PortFault::PermissionDenied:
        return {TrText("PortMessage", "permission denied"), PermissionHint(error.device)};
    case PortFault::Busy:
        return {TrText("PortMessage", "busy, held by another program"),
                TrText("PortMessage", "Close the other program, or the other copy of Tarvik, then confirm the "
                                      "settings again to reopen the port.")};
    case PortFault::NotSerial:
        return {TrText("PortMessage", "not a serial device"),
                TrText("PortMessage", "Check the device named in the [Devices] section of the profile.")};
    case PortFault::Other:
        break;
    }
    // Reached only for faults classified as Other, so a busy or missing device keeps its own
    // reason even when applying the settings is what failed.
    if (nIDPrompt == tarvik::res::IDS_PORT_SET_FAILED)
        return {FillArgs(TrText("PortMessage", "the device does not take these settings (%1)"),
                         {std::strerror(error.error)}),
                TrText("PortMessage", "Choose other settings on the \"Serial Port\" page of the settings.")};
    return {std::strerror(error.error), {}};
}

}  // namespace

std::string PortMessageDetail(unsigned nIDPrompt, const PortError& error, int port)
{
    const Explanation why = Explain(nIDPrompt, error);
    // Named as the link line names it, so the two read alike.
    const std::string where = DeviceAndPortText(error.device, port);
    if (why.reason.empty())
        return where;
    std::string detail = where + ": " + why.reason + ".";
    if (!why.hint.empty())
        detail += "\n" + why.hint;
    return detail;
}

unsigned PortMessageId(tarvik::OpenStep step)
{
    using tarvik::OpenStep;
    switch (step) {
    case OpenStep::GetState:
        return tarvik::res::IDS_PORT_GET_FAILED;
    case OpenStep::BuildState:
        return tarvik::res::IDS_PORT_BUILD_FAILED;
    case OpenStep::SetState:
        return tarvik::res::IDS_PORT_SET_FAILED;
    // A result that names no failed step shares the message of a failed open.
    case OpenStep::Open:
    case OpenStep::None:
        break;
    }
    return tarvik::res::IDS_PORT_OPEN_FAILED;
}

void ShowPortMessage(const tarvik::OpenResult& failure, int port)
{
    // One id chooses both the main text and the explanation, so the two cannot describe different
    // steps.
    const unsigned id = PortMessageId(failure.failedStep);
    AfxMessageBox(id, PortMessageDetail(id, failure.error, port));
}
