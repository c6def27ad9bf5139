#pragma once
// The serial-comm functions on the system's own comm functions, for the program on Windows.

#include <map>
#include <memory>

#include "platform/comm_api.h"
#include "platform/comm_devices.h"

namespace tarvik::platform {

class Win32Comm : public CommApi {
public:
    // resolve turns a port name into the device to open ("COM1", "COM12", "\\.\COM3");
    // it is asked at every Open, so a mapping changed meanwhile takes effect at the next.
    explicit Win32Comm(DeviceResolver resolve);
    ~Win32Comm() override;
    Win32Comm(const Win32Comm&) = delete;
    Win32Comm& operator=(const Win32Comm&) = delete;

    // Exclusive (share mode 0), through the device namespace, so COM10 and above open too.
    // The handle is overlapped: no call here waits on the device unasked.
    CommHandle Open(std::string_view deviceName) override;
    bool GetState(CommHandle h, LineState& state) override;
    bool BuildState(std::string_view mode, LineState& state) override;
    bool SetState(CommHandle h, const LineState& state) override;
    // A transmit abort also ends the write still in progress.
    bool Purge(CommHandle h, uint32_t flags) override;
    bool SetTimeouts(CommHandle h, const CommTimeouts& timeouts) override;
    // Hands the bytes to the driver and returns; written counts what the driver has
    // finished with, so a write still in progress reports 0 and, asked again for the same
    // bytes, what it took once done. Its failure is reported there too.
    bool Write(CommHandle h, const char* data, size_t size, size_t& written) override;
    // Waits for the write in progress to finish (not for its outcome: Write collects that).
    bool WaitWritable(CommHandle h, int timeoutMs) override;
    bool Read(CommHandle h, char* data, size_t size, size_t& got) override;
    size_t OutputPending(CommHandle h) override;
    bool Close(CommHandle h) override;
    const PortError& LastError() const override { return m_lastError; }

private:
    struct Transfer;  // one overlapped operation with its buffer and event
    Transfer& WriteOf(CommHandle h);
    void Abandon(CommHandle h, Transfer& t);
    bool Fail(int error);

    DeviceResolver m_resolve;
    PortError m_lastError;
    std::map<CommHandle, std::unique_ptr<Transfer>> m_writes;
};

}  // namespace tarvik::platform
