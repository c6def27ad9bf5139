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
    IoFailed(PortStep::Write, error);
    if (m_writeFailure.Ok())
        m_writeFailure = m_lastIo;
    return false;
}

bool SerialPort::WritePort(const char* text)
{
    const size_t size = text ? std::strlen(text) : 0;
    if (size == 0)
        return true;
    // A closed port fails at its first write, as the device would refuse a dead handle.
    if (m_hComm == kInvalidComm)
        return WriteFailed(EBADF);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteBoundMs);
    size_t sent = 0;
    while (sent < size) {
        size_t written = 0;
        if (!m_comm.Write(m_hComm, text + sent, size - sent, written))
            return WriteFailed(m_comm.LastError().error);
        if (written > size - sent)
            return WriteFailed(EIO);
        sent += written;
        if (sent == size)
            break;
        if (written > 0)
            continue;
        // The line takes nothing now: wait for it, but only as long as a user accepts.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (m_stalled || left.count() <= 0 || !m_comm.WaitWritable(m_hComm, static_cast<int>(left.count()))) {
            const int error = m_stalled || left.count() <= 0 ? ETIMEDOUT : m_comm.LastError().error;
            m_stalled = error == ETIMEDOUT;
            // What did not go out is dropped rather than sent late, out of its turn.
            if (m_stalled)
                m_comm.Purge(m_hComm, kPurgeTxAbort | kPurgeTxClear);
            return WriteFailed(error);
        }
    }
    m_stalled = false;
    m_lastIo = {};
    return true;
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
