#pragma once
// The link to the KAM: opened from the port settings, written to in whole texts, closed.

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
    // Closes an open port; does nothing on a closed one.
    void ClosePort();
    // Writes the whole zero-terminated text; true at once for an empty text, false at
    // the first failed write (what was taken before stays sent).
    bool WritePort(const char* text);

    bool IsOpen() const { return m_hComm != platform::kInvalidComm; }

private:
    OpenResult Fail(OpenStep step, int error);

    platform::CommApi& m_comm;
    platform::CommHandle m_hComm = platform::kInvalidComm;
};

}  // namespace tarvik
