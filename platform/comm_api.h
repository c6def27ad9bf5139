#pragma once
// The serial-comm functions the port code is written against. The program uses its
// platform's implementation (posix/comm_termios.h on POSIX); tests substitute a scripted
// one to reach failures a real terminal cannot be made to show.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/comm_error.h"
#include "platform/line_state.h"

namespace tarvik::platform {

// Pointer-sized, so that a system handle fits as well as a descriptor.
using CommHandle = std::intptr_t;
inline constexpr CommHandle kInvalidComm = -1;

// Purge flags: abort transfers in progress and discard what the driver holds.
inline constexpr uint32_t kPurgeTxAbort = 0x0001;
inline constexpr uint32_t kPurgeRxAbort = 0x0002;
inline constexpr uint32_t kPurgeTxClear = 0x0004;
inline constexpr uint32_t kPurgeRxClear = 0x0008;

inline constexpr uint32_t kMaxDword = 0xFFFFFFFFu;

struct CommTimeouts {
    uint32_t readIntervalTimeout = 0;
    uint32_t readTotalTimeoutMultiplier = 0;
    uint32_t readTotalTimeoutConstant = 0;
    uint32_t writeTotalTimeoutMultiplier = 0;
    uint32_t writeTotalTimeoutConstant = 0;
};

class CommApi {
public:
    virtual ~CommApi() = default;

    // Opens the device behind a port name ("COM1".."COM4") for exclusive use.
    // kInvalidComm when it cannot; LastError() then says why.
    virtual CommHandle Open(std::string_view deviceName) = 0;
    virtual bool GetState(CommHandle h, LineState& state) = 0;
    // Fills the line settings from a mode string; false (state untouched) when the
    // string cannot be taken.
    virtual bool BuildState(std::string_view mode, LineState& state) = 0;
    virtual bool SetState(CommHandle h, const LineState& state) = 0;
    virtual bool Purge(CommHandle h, uint32_t flags) = 0;
    virtual bool SetTimeouts(CommHandle h, const CommTimeouts& timeouts) = 0;
    // One write that does not wait: written is what the device took now, possibly less
    // than size, 0 when it takes nothing yet.
    virtual bool Write(CommHandle h, const char* data, size_t size, size_t& written) = 0;
    // Waits at most timeoutMs for the device to take more output. False when it did not
    // (ETIMEDOUT) or the device failed.
    virtual bool WaitWritable(CommHandle h, int timeoutMs) = 0;
    // What the device has sent, without waiting: got is 0 when nothing is there. False
    // when the device hung up or went away (LastError says which), after handing over
    // whatever it still had.
    virtual bool Read(CommHandle h, char* data, size_t size, size_t& got) = 0;
    // Bytes handed to the driver that have not gone out on the line yet.
    virtual size_t OutputPending(CommHandle h) = 0;
    virtual bool Close(CommHandle h) = 0;

    // The device path of the last Open and the errno of the last call that failed.
    virtual const PortError& LastError() const = 0;
};

}  // namespace tarvik::platform
