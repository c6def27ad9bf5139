#include "serial/serial_port.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

namespace tarvik {

using namespace platform;

namespace {

struct HandshakeMasks {
    uint32_t keep;
    uint32_t set;
};

constexpr uint32_t Dtr(uint32_t value) { return value << line_flags::kDtrControlShift; }
constexpr uint32_t Rts(uint32_t value) { return value << line_flags::kRtsControlShift; }

// DTR always raised; XON/XOFF both ways and RTS raised, or RTS as receive handshake,
// or RTS simply raised. Only fDtrControl, fOutX, fInX and fRtsControl change, and each
// code clears only the bits it does not set itself.
using line_flags::kInX;
using line_flags::kOutX;
constexpr HandshakeMasks kHandshakeMasks[] = {
    // Xon/Xoff: 0xFFFFDFDF, 0x1310
    {~(Dtr(kLineHandshake) | Rts(kLineHandshake)), Dtr(kLineEnable) | kOutX | kInX | Rts(kLineEnable)},
    // Hardware: 0xFFFFECDF, 0x2010
    {~(Dtr(kLineHandshake) | kOutX | kInX | Rts(kLineEnable)), Dtr(kLineEnable) | Rts(kLineHandshake)},
    // None: 0xFFFFDCDF, 0x1010
    {~(Dtr(kLineHandshake) | kOutX | kInX | Rts(kLineHandshake)), Dtr(kLineEnable) | Rts(kLineEnable)},
};

constexpr size_t kDeviceNameLength = 4;

}  // namespace

SerialPort::SerialPort(CommApi& comm) : m_comm(comm) {}

SerialPort::~SerialPort()
{
    ClosePort();
}

OpenResult SerialPort::Fail(PortStep step, int error)
{
    m_device = m_comm.LastError().device;
    OpenResult result = PortResult::Failure(step, error != 0 ? error : m_comm.LastError().error, m_device);
    result.holder = m_comm.LastError().holder;
    ClosePort();
    return result;
}

OpenResult SerialPort::OpenPort(const PortSettings& settings)
{
    return OpenPort(GetModeString(settings), settings.handshake);
}

OpenResult SerialPort::OpenPort(std::string_view mode, int handshake)
{
    m_hComm = m_comm.Open(mode.substr(0, kDeviceNameLength));
    if (m_hComm == kInvalidComm)
        return Fail(PortStep::Open, 0);
    m_device = m_comm.LastError().device;
    m_stalled = false;
    m_lastIo = {};
    LineState state;
    if (!m_comm.GetState(m_hComm, state))
        return Fail(PortStep::GetState, 0);
    // A string the parser refuses is a fault of the text, not of a system call.
    if (!m_comm.BuildState(mode, state))
        return Fail(PortStep::BuildState, EINVAL);
    if (handshake >= 0 && handshake < static_cast<int>(std::size(kHandshakeMasks))) {
        state.flags &= kHandshakeMasks[handshake].keep;
        state.flags |= kHandshakeMasks[handshake].set;
    }
    if (!m_comm.SetState(m_hComm, state))
        return Fail(PortStep::SetState, 0);
    m_comm.Purge(m_hComm, kPurgeTxAbort | kPurgeRxAbort | kPurgeTxClear | kPurgeRxClear);
    CommTimeouts timeouts;
    timeouts.readIntervalTimeout = kMaxDword;
    m_comm.SetTimeouts(m_hComm, timeouts);
    return {};
}

void SerialPort::ClosePort()
{
    if (m_hComm == kInvalidComm)
        return;
    // A terminal's close waits for its queued output; a line that does not drain must not
    // hold the program, so it gets the same bound as a write and then loses the rest.
    if (!m_stalled) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteBoundMs);
        while (m_comm.OutputPending(m_hComm) > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (m_stalled || m_comm.OutputPending(m_hComm) > 0)
        m_comm.Purge(m_hComm, kPurgeTxAbort | kPurgeTxClear);
    m_comm.Close(m_hComm);
    m_hComm = kInvalidComm;
}

bool SerialPort::IoFailed(PortStep step, int error)
{
    m_lastIo = PortResult::Failure(step, error, m_device);
    return false;
}

bool SerialPort::WriteFailed(int error)
{
    return IoFailed(PortStep::Write, error);
}

SerialPort::LineStep SerialPort::Stalled(int error)
{
    m_stalled = error == ETIMEDOUT;
    // What did not go out is dropped rather than sent late, out of its turn.
    if (m_stalled)
        m_comm.Purge(m_hComm, kPurgeTxAbort | kPurgeTxClear);
    WriteFailed(error);
    return LineStep::Failed;
}

SerialPort::LineStep SerialPort::WriteStep(std::string_view text, size_t& sent, Clock::time_point since,
                                           Clock::time_point now)
{
    if (sent >= text.size())
        return LineStep::Written;
    // A closed port fails at its first write, as the device would refuse a dead handle.
    if (m_hComm == kInvalidComm) {
        WriteFailed(EBADF);
        return LineStep::Failed;
    }
    while (sent < text.size()) {
        size_t written = 0;
        if (!m_comm.Write(m_hComm, text.data() + sent, text.size() - sent, written)) {
            WriteFailed(m_comm.LastError().error);
            return LineStep::Failed;
        }
        if (written > text.size() - sent) {
            WriteFailed(EIO);
            return LineStep::Failed;
        }
        sent += written;
        if (written == 0)
            break;
    }
    if (sent == text.size()) {
        m_stalled = false;
        m_lastIo = {};
        return LineStep::Written;
    }
    // The line takes nothing now: it is waited for, but only as long as a user accepts,
    // and not at all while it is known to be stalled.
    if (m_stalled || now - since >= std::chrono::milliseconds(kWriteBoundMs))
        return Stalled(ETIMEDOUT);
    return LineStep::Waiting;
}

bool SerialPort::WritePort(const char* text)
{
    const std::string_view line = text ? text : "";
    const Clock::time_point since = Clock::now();
    size_t sent = 0;
    for (;;) {
        const Clock::time_point now = Clock::now();
        const LineStep step = WriteStep(line, sent, since, now);
        if (step != LineStep::Waiting)
            return step == LineStep::Written;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            since + std::chrono::milliseconds(kWriteBoundMs) - now);
        if (!m_comm.WaitWritable(m_hComm, static_cast<int>(std::max<long long>(1, left.count()))))
            return Stalled(m_comm.LastError().error) == LineStep::Written;
    }
}

bool SerialPort::ReadPort(std::string& answer, size_t maxBytes)
{
    if (m_hComm == kInvalidComm)
        return IoFailed(PortStep::Read, EBADF);
    char buffer[4096];
    size_t total = 0;
    while (total < maxBytes) {
        size_t got = 0;
        if (!m_comm.Read(m_hComm, buffer, std::min(sizeof buffer, maxBytes - total), got)) {
            answer.append(buffer, got);
            const int error = m_comm.LastError().error;
            m_stalled = true;  // nothing will drain now: close at once
            ClosePort();
            return IoFailed(PortStep::Read, error);
        }
        if (got == 0)
            break;
        answer.append(buffer, got);
        total += got;
    }
    return true;
}

}  // namespace tarvik
