#pragma once
// The serial-comm functions over POSIX termios, for the program itself.

#include "platform/comm_api.h"

namespace tarvik {

class Profile;

class TermiosComm : public CommApi {
public:
    // The profile is read for the "Devices" section at every Open.
    explicit TermiosComm(const Profile& profile);

    // Opens without waiting for carrier, takes an advisory lock (which holds even
    // against root) and the terminal's exclusive mode, and refuses non-terminals.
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
    bool Close(CommHandle h) override;
    const PortError& LastError() const override { return m_lastError; }

private:
    bool Fail(int error);

    const Profile& m_profile;
    PortError m_lastError;
};

}  // namespace tarvik
