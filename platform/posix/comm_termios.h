#pragma once
// The serial-comm functions over POSIX termios, for the program itself.

#include "platform/comm_api.h"
#include "platform/comm_devices.h"

namespace tarvik::platform {

class TermiosComm : public CommApi {
public:
    // resolve turns a port name into the device path to open; it is asked at every Open,
    // so a mapping changed meanwhile takes effect at the next one.
    explicit TermiosComm(DeviceResolver resolve);

    // Opens without waiting for carrier, takes an advisory lock (which holds even
    // against root) and the terminal's exclusive mode, and refuses non-terminals. The
    // descriptor stays non-blocking: no call here ever waits on the device unasked.
    CommHandle Open(std::string_view deviceName) override;
    bool GetState(CommHandle h, LineState& state) override;
    bool BuildState(std::string_view mode, LineState& state) override;
    // Raw mode with the record's speed, framing and flow control; reads the settings
    // back and fails if the device did not take them.
    bool SetState(CommHandle h, const LineState& state) override;
    bool Purge(CommHandle h, uint32_t flags) override;
    // Only reads that return at once and writes without time-out can be expressed.
    bool SetTimeouts(CommHandle h, const CommTimeouts& timeouts) override;
    bool Write(CommHandle h, const char* data, size_t size, size_t& written) override;
    bool WaitWritable(CommHandle h, int timeoutMs) override;
    // A hang-up shows as POLLHUP, or as EIO once the other side of a pseudo-terminal is gone.
    bool Read(CommHandle h, char* data, size_t size, size_t& got) override;
    size_t OutputPending(CommHandle h) override;
    bool Close(CommHandle h) override;
    const PortError& LastError() const override { return m_lastError; }

private:
    bool Fail(int error);

    DeviceResolver m_resolve;
    PortError m_lastError;
};

}  // namespace tarvik::platform
