#pragma once
// The link to the KAM: opened from the port settings, written to in whole texts, closed.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/comm_api.h"
#include "serial/port_settings.h"

namespace tarvik {

using platform::PortResult;
using platform::PortStep;
// What an opening gives back: Ok, or the step that failed (each has its own message for
// the operator), its errno and what it means.
using OpenResult = PortResult;

class SerialPort {
public:
    explicit SerialPort(platform::CommApi& comm);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device named by the first four characters of mode and configures it from
    // that string and the handshake code. On failure the port is closed again and the
    // result says which step failed and why. Call only while the port is closed.
    OpenResult OpenPort(std::string_view mode, int handshake);
    // The same with the mode string and handshake code of the settings.
    OpenResult OpenPort(const PortSettings& settings);
    // Closes an open port, first giving what is still queued for the line at most
    // kWriteBoundMs to go out; does nothing on a closed one.
    void ClosePort();
    // Writes the whole zero-terminated text, waiting for the line; true at once for an
    // empty text, false at the first failed write (what was taken before stays sent). A
    // line that does not take it within kWriteBoundMs counts as stalled: the rest is
    // dropped, and while it stays stalled later writes take only what it accepts at once,
    // so no caller waits twice. For the end of a session, when nothing else waits.
    bool WritePort(const char* text);

    // Writing a line without waiting, from an event loop: each step writes what the line
    // takes now of text from byte sent on (sent moves on). Waiting: call again when the
    // line may take more, at the latest at since + kWriteBoundMs (since: the line's first
    // step), when what is still out counts as stalled as in WritePort.
    using Clock = std::chrono::steady_clock;
    enum class LineStep { Written, Waiting, Failed };
    LineStep WriteStep(std::string_view text, size_t& sent, Clock::time_point since, Clock::time_point now);
    // What the device has sent, appended to answer without waiting (at most maxBytes a
    // call). False when it hung up or went away: the port is then closed.
    bool ReadPort(std::string& answer, size_t maxBytes);

    bool IsOpen() const { return m_hComm != platform::kInvalidComm; }
    // The open descriptor, for watching it from an event loop; kInvalidComm when closed.
    platform::CommHandle Handle() const { return m_hComm; }
    // The device path of the last opening, whether or not it succeeded.
    const std::string& Device() const { return m_device; }
    // The last write or read that failed (ETIMEDOUT for a stalled line, EBADF for a closed
    // port); Ok once one succeeds again.
    const PortResult& LastIo() const { return m_lastIo; }

    static constexpr int kWriteBoundMs = 2000;

private:
    OpenResult Fail(PortStep step, int error);
    bool IoFailed(PortStep step, int error);
    bool WriteFailed(int error);
    LineStep Stalled(int error);

    platform::CommApi& m_comm;
    platform::CommHandle m_hComm = platform::kInvalidComm;
    std::string m_device;
    PortResult m_lastIo;
    bool m_stalled = false;
};

}  // namespace tarvik
