#include "core/kam_link.h"

#include <cerrno>

#include "platform/comm_error.h"

namespace tarvik {

namespace {

// Enough to take in a line's worth of answers at once without letting a device that never
// stops talking keep the caller from its other work.
constexpr size_t kReadPerCall = 64 * 1024;

// The problem behind an errno of opening, writing or reading.
LinkProblem ProblemOfError(int error)
{
    switch (error) {
    case ETIMEDOUT:
        return LinkProblem::NotAcceptingData;
    case EIO:
    case EPIPE:
    case EBADF:
        return LinkProblem::HungUp;
    default:
        break;
    }
    switch (platform::ClassifyPortError({{}, error})) {
    case platform::PortFault::None:
        return LinkProblem::None;
    case platform::PortFault::NoDevice:
        return LinkProblem::NoDevice;
    case platform::PortFault::PermissionDenied:
        return LinkProblem::PermissionDenied;
    case platform::PortFault::Busy:
        return LinkProblem::Busy;
    case platform::PortFault::NotSerial:
        return LinkProblem::NotSerial;
    case platform::PortFault::Other:
        break;
    }
    return LinkProblem::Other;
}

}  // namespace

void KamLink::Down(LinkState::Kind kind, LinkProblem problem, int error)
{
    m_state.kind = kind;
    m_state.problem = problem;
    m_state.error = error;
}

OpenResult KamLink::Open(const PortSettings& settings)
{
    const OpenResult result = m_port.OpenPort(settings);
    m_state.device = m_port.Device();
    m_state.port = settings.port;
    m_answers.Reset();
    if (result.Ok()) {
        Down(LinkState::Kind::Ready, LinkProblem::None, 0);
    } else {
        const LinkProblem problem = result.failedStep == OpenStep::BuildState
                                        ? LinkProblem::BadSettings
                                        : ProblemOfError(result.error.error);
        Down(LinkState::Kind::Closed, problem, result.error.error);
    }
    return result;
}

bool KamLink::MayComeBack() const
{
    return !m_port.IsOpen() && m_state.problem != LinkProblem::BadSettings;
}

bool KamLink::Reconnect(const PortSettings& settings)
{
    if (MayComeBack())
        Open(settings);
    return m_port.IsOpen();
}

void KamLink::BeginSend()
{
    m_answers.Reset();
    m_port.ClearWriteError();
}

void KamLink::EndSend()
{
    const int error = m_port.WriteError();
    if (error == 0) {
        m_state.kind = LinkState::Kind::Sent;
        m_state.problem = LinkProblem::None;
        m_state.error = 0;
        // An answer can be in before the window gets to it.
        OnReadable();
        return;
    }
    // A closed port keeps the reason it closed for; anything else failed now.
    const bool keepReason = !m_port.IsOpen() && error == EBADF && m_state.problem != LinkProblem::None;
    Down(LinkState::Kind::NotSent, keepReason ? m_state.problem : ProblemOfError(error),
         keepReason ? m_state.error : error);
    if (m_port.IsOpen() && ProblemOfError(error) == LinkProblem::HungUp)
        m_port.ClosePort();
}

bool KamLink::OnReadable()
{
    if (!m_port.IsOpen())
        return false;
    const LinkState before = m_state;
    std::string answer;
    const bool alive = m_port.ReadPort(answer, kReadPerCall);
    m_answers.Feed(answer);
    using Kind = LinkState::Kind;
    if (m_state.kind == Kind::Sent || m_state.kind == Kind::Acknowledged) {
        if (m_answers.Refused())
            m_state.kind = Kind::Refused;
        else if (m_answers.Heard())
            m_state.kind = Kind::Acknowledged;
    }
    if (!alive)
        Down(Kind::Closed, LinkProblem::HungUp, m_port.LastIoError());
    return !(m_state == before);
}

}  // namespace tarvik
