#include "core/kam_link.h"

#include <cerrno>
#include <utility>

namespace tarvik {

namespace {

// Enough to take in a line's worth of answers at once without letting a device that never
// stops talking keep the caller from its other work.
constexpr size_t kReadPerCall = 64 * 1024;

}  // namespace

void KamLink::Down(LinkState::Kind kind, LinkProblem problem, int error, LockHolder holder)
{
    m_state.kind = kind;
    m_state.problem = problem;
    m_state.error = error;
    m_state.holder = std::move(holder);
}

OpenResult KamLink::Open(const PortSettings& settings)
{
    const OpenResult result = m_port.OpenPort(settings);
    m_state.device = m_port.Device();
    m_state.port = settings.port;
    m_answers.Reset();
    if (result.Ok())
        Down(LinkState::Kind::Ready, LinkProblem::None, 0);
    else
        Down(LinkState::Kind::Closed, result.problem, result.error, result.holder);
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
    m_port.ClearWriteFailure();
}

void KamLink::EndSend()
{
    const PortResult& failure = m_port.WriteFailure();
    if (failure.Ok()) {
        m_state.kind = LinkState::Kind::Sent;
        m_state.problem = LinkProblem::None;
        m_state.error = 0;
        m_state.holder = {};
        // An answer can be in before the window gets to it.
        OnReadable();
        return;
    }
    // A closed port keeps the reason it closed for; anything else failed now.
    const bool keepReason = !m_port.IsOpen() && failure.error == EBADF && m_state.problem != LinkProblem::None;
    const bool hungUp = failure.problem == LinkProblem::HungUp;
    Down(LinkState::Kind::NotSent, keepReason ? m_state.problem : failure.problem,
         keepReason ? m_state.error : failure.error, keepReason ? m_state.holder : LockHolder{});
    if (m_port.IsOpen() && hungUp)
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
        Down(Kind::Closed, m_port.LastIo().problem, m_port.LastIo().error);
    return !(m_state == before);
}

}  // namespace tarvik
