/*
 * Turns a failed port step and its errno into one problem: the step is judged first, then a table
 * shared by the remaining cases.
 */
#include "platform/comm_error.h"

#include <cerrno>

namespace tarvik::platform {

LinkProblem ProblemOf(PortStep step, int error)
{
    // Comes before the zero check, so this step gives BadSettings even with error 0.
    if (step == PortStep::BuildState)
        return LinkProblem::BadSettings;
    if (error == 0)
        return LinkProblem::None;
    if (step == PortStep::Read)
        return LinkProblem::HungUp;
    if (step == PortStep::Write) {
        switch (error) {
        case ETIMEDOUT:
            return LinkProblem::NotAcceptingData;
        case EIO:
        case EPIPE:
        case EBADF:
            return LinkProblem::HungUp;
        // Leaves only the inner switch: a write failing with ENXIO goes on to the shared table and
        // gives NoDevice.
        default:
            break;
        }
    }
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return LinkProblem::NoDevice;
    case EACCES:
    case EPERM:
    case EROFS:
        return LinkProblem::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK:
        return LinkProblem::Busy;
    case ENOTTY:
        return LinkProblem::NotSerial;
    default:
        return LinkProblem::Other;
    }
}

}  // namespace tarvik::platform
