#include "serial/serial_port.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

namespace tarvik {

using namespace platform;

namespace {

struct HandshakeMasks {
    uint32_t keep;
    uint32_t set;
};

// DTR always raised; XON/XOFF both ways and RTS raised, or RTS as receive handshake,
// or RTS simply raised. Only fDtrControl, fOutX, fInX and fRtsControl change.
constexpr HandshakeMasks kHandshakeMasks[] = {
    {0xFFFFDFDFu, 0x1310u},  // Xon/Xoff
    {0xFFFFECDFu, 0x2010u},  // Hardware
    {0xFFFFDCDFu, 0x1010u},  // None
};

constexpr size_t kDeviceNameLength = 4;

}  // namespace

SerialPort::SerialPort(CommApi& comm) : m_comm(comm) {}

SerialPort::~SerialPort()
{
    ClosePort();
}

OpenResult SerialPort::Fail(OpenStep step, int error)
{
    OpenResult result{step, m_comm.LastError()};
    if (error != 0)
        result.error.error = error;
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
        return Fail(OpenStep::Open, 0);
    LineState state;
    if (!m_comm.GetState(m_hComm, state))
        return Fail(OpenStep::GetState, 0);
    // A string the parser refuses is a fault of the text, not of a system call.
    if (!m_comm.BuildState(mode, state))
        return Fail(OpenStep::BuildState, EINVAL);
    if (handshake >= 0 && handshake < static_cast<int>(std::size(kHandshakeMasks))) {
        state.flags &= kHandshakeMasks[handshake].keep;
        state.flags |= kHandshakeMasks[handshake].set;
    }
    if (!m_comm.SetState(m_hComm, state))
        return Fail(OpenStep::SetState, 0);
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
    m_comm.Close(m_hComm);
    m_hComm = kInvalidComm;
}

bool SerialPort::WritePort(const char* text)
{
    const size_t size = text ? std::strlen(text) : 0;
    if (size == 0)
        return true;
    // A closed port fails at its first write, as the device would refuse a dead handle.
    if (m_hComm == kInvalidComm)
        return false;
    size_t sent = 0;
    while (sent < size) {
        size_t written = 0;
        if (!m_comm.Write(m_hComm, text + sent, size - sent, written))
            return false;
        // A write that takes nothing would repeat for ever: count it as a failure.
        if (written == 0 || written > size - sent)
            return false;
        sent += written;
    }
    return true;
}

}  // namespace tarvik
