#pragma once
// The link to the KAM: opened from a mode string and a handshake code, written to in
// whole texts, closed. Output only; nothing is ever read back.

#include <functional>
#include <string_view>

#include "platform/comm_api.h"

namespace tarvik {

// Handshake codes, as the port settings store them.
inline constexpr int kHandshakeXonXoff = 0;
inline constexpr int kHandshakeHardware = 1;
inline constexpr int kHandshakeNone = 2;

// Shows one of the port-opening messages (string-table ids res::IDS_PORT_*_FAILED); detail says which device was tried and why it failed.
using PortMessageFn = std::function<void(unsigned id, const PortError& detail)>;

class SerialPort {
public:
    SerialPort(CommApi& comm, PortMessageFn showMessage);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device named by the first four characters of mode and configures it.
    // On failure the message is shown first, then the port is closed; returns false.
    // Call only while the port is closed.
    bool OpenPort(std::string_view mode, int handshake);
    // Closes an open port; does nothing on a closed one.
    void ClosePort();
    // Writes the whole zero-terminated text; true at once for an empty text, false at
    // the first failed write (what was taken before stays sent).
    bool WritePort(const char* text);

    bool IsOpen() const { return m_hComm != kInvalidComm; }

private:
    bool Fail(unsigned id, int error);

    CommApi& m_comm;
    PortMessageFn m_showMessage;
    CommHandle m_hComm = kInvalidComm;
};

}  // namespace tarvik
