/*
 * Turns a failed opening of the port into a message box. The failed step picks the main text; the
 * problem, errno and lock holder supply the reason and the hint under it. ShowPortMessage joins
 * the two, and the rest only builds text from the result it is given, except that a refused
 * permission goes to PermissionHint, which looks at the real device.
 */
#include "gui/port_message.h"


#include "res/resource_ids.h"
#include "words/link_text.h"
#include "gui/framework/message_box.h"
#include "gui/framework/resource_text.h"
#include "gui/permission_hint.h"

namespace {

using tarvik::LinkProblem;
using tarvik::PortStep;
using tarvik::fw::FillArgs;
using tarvik::fw::TrText;

// What the operator can do about a problem; empty where nothing helps.
std::string Hint(const tarvik::OpenResult& failure)
{
    switch (failure.problem) {
    case LinkProblem::NoDevice:
        return TrText("PortMessage",
                      "Check that the adapter is plugged in, or choose its device for the port on the "
                      "\"Serial Port\" page of the settings (kept in the [Devices] section of the "
                      "profile, for example COM1=/dev/serial/by-id/<your adapter>); those names "
                      "stay the same whichever USB socket is used.");
    case LinkProblem::PermissionDenied:
        return PermissionHint(failure.device);
    case LinkProblem::Busy:
        return TrText("PortMessage", "Close the other program, or the other copy of Tarvik, then confirm the "
                                      "settings again to reopen the port.");
    case LinkProblem::NotSerial:
        return TrText("PortMessage", "Check the device named in the [Devices] section of the profile.");
    case LinkProblem::BadSettings:
        return TrText("PortMessage", "Choose the port settings again on the \"Serial Port\" page of the settings.");
    // Other lands here with no hint; PortMessageDetail supplies one when the failing step was
    // SetState.
    default:
        return {};
    }
}

}  // namespace

std::string PortMessageDetail(const tarvik::OpenResult& failure, int port)
{
    std::string reason = ProblemWords(failure.problem, failure.error, failure.holder);
    std::string hint = Hint(failure);
    // A device that refuses settings it was given is told apart from one that failed.
    if (failure.failedStep == PortStep::SetState && failure.problem == LinkProblem::Other) {
        // %1 takes the reason worked out above, so the underlying cause stays readable in the
        // brackets. Hint gave nothing for Other, so no advice is lost below.
        reason = FillArgs(TrText("PortMessage", "the device does not take these settings (%1)"), {reason});
        hint = TrText("PortMessage", "Choose other settings on the \"Serial Port\" page of the settings.");
    }
    // Named as the link line names it, so the two read alike.
    const std::string where = DeviceAndPortText(failure.device, port);
    // Without a reason the hint is dropped too, which leaves one line and no dangling colon.
    if (reason.empty())
        return where;
    std::string detail = where + ": " + reason + ".";
    if (!hint.empty())
        detail += "\n" + hint;
    return detail;
}

unsigned PortMessageId(PortStep step)
{
    switch (step) {
    case PortStep::GetState:
        return tarvik::res::IDS_PORT_GET_FAILED;
    case PortStep::BuildState:
        return tarvik::res::IDS_PORT_BUILD_FAILED;
    case PortStep::SetState:
        return tarvik::res::IDS_PORT_SET_FAILED;
    // Open comes here, and so do None, Write and Read: a step without a text of its own is
    // reported as a failed opening.
    default:
        break;
    }
    return tarvik::res::IDS_PORT_OPEN_FAILED;
}

void ShowPortMessage(const tarvik::OpenResult& failure, int port)
{
    AfxMessageBox(PortMessageId(failure.failedStep), PortMessageDetail(failure, port));
}
