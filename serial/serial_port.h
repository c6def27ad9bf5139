#pragma once
// The link to the KAM: opened from the port settings, written to in whole texts, closed.

#include <string>
#include <string_view>

#include "platform/comm_api.h"
#include "serial/port_settings.h"

namespace tarvik {

// The step of opening that failed. Each has its own message for the operator.
enum class OpenStep { None, Open, GetState, BuildState, SetState };

struct OpenResult {
    OpenStep failedStep = OpenStep::None;
    platform::PortError error;  // the device tried and the errno of the failing call

    bool Ok() const { return failedStep == OpenStep::None; }
};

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
    // Writes the whole zero-terminated text; true at once for an empty text, false at
    // the first failed write (what was taken before stays sent). A line that takes
    // nothing for kWriteBoundMs counts as stalled: the rest is dropped, and while it stays
    // stalled later writes take only what it accepts at once, so no caller waits twice.
    bool WritePort(const char* text);
    // What the device has sent, appended to answer without waiting (at most maxBytes a
    // call). False when it hung up or went away: the port is then closed.
    bool ReadPort(std::string& answer, size_t maxBytes);

    bool IsOpen() const { return m_hComm != platform::kInvalidComm; }
    // The open descriptor, for watching it from an event loop; kInvalidComm when closed.
    platform::CommHandle Handle() const { return m_hComm; }
    // The device path of the last opening, whether or not it succeeded.
    const std::string& Device() const { return m_device; }
    // The errno of the last write or read that failed (ETIMEDOUT for a stalled line, EBADF
    // for a closed port), 0 once one succeeds again.
    int LastIoError() const { return m_ioError; }
    // The errno of the first write that failed since ClearWriteError, 0 for none.
    int WriteError() const { return m_writeError; }
    void ClearWriteError() { m_writeError = 0; }

    static constexpr int kWriteBoundMs = 2000;

private:
    OpenResult Fail(OpenStep step, int error);
    bool IoFailed(int error);
    bool WriteFailed(int error);

    platform::CommApi& m_comm;
    platform::CommHandle m_hComm = platform::kInvalidComm;
    std::string m_device;
    int m_ioError = 0;
    int m_writeError = 0;
    bool m_stalled = false;
};

}  // namespace tarvik
