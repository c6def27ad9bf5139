#pragma once
// A scripted stand-in for the serial-comm functions: any step can be made to fail, and
// writes take as many bytes as the script says. Every call is logged in order.

#include <deque>
#include <string>
#include <vector>

#include "platform/comm_api.h"

namespace tarvik::test {

using namespace platform;

class FakeComm : public CommApi {
public:
    enum class Step { None, Open, GetState, BuildState, SetState };

    struct WriteResult {
        bool ok;
        size_t accept;  // bytes taken when ok (capped at what was asked)
    };

    Step m_failAt = Step::None;
    int m_failErrno = 5;                 // errno the failing step reports
    LineState m_current;                 // what GetState reports
    std::deque<WriteResult> m_writes;    // consumed one per Write; empty: take everything
    bool m_writable = false;             // whether WaitWritable sees room (else ETIMEDOUT)
    int m_waitedMs = 0;                  // the longest waits asked for, added up
    std::deque<std::string> m_answers;   // what Read hands over; an empty one is a hang-up
    static constexpr CommHandle kHandle = 7;

    // What happened, in order: "Open COM3", "GetState", ..., "Write 4 8", "Close 7".
    std::vector<std::string> m_log;
    std::string m_sent;  // every byte a write took
    LineState m_applied;
    uint32_t m_purgeFlags = 0;
    CommTimeouts m_timeouts;

    CommHandle Open(std::string_view deviceName) override;
    bool GetState(CommHandle h, LineState& state) override;
    bool BuildState(std::string_view mode, LineState& state) override;
    bool SetState(CommHandle h, const LineState& state) override;
    bool Purge(CommHandle h, uint32_t flags) override;
    bool SetTimeouts(CommHandle h, const CommTimeouts& timeouts) override;
    bool Write(CommHandle h, const char* data, size_t size, size_t& written) override;
    bool WaitWritable(CommHandle h, int timeoutMs) override;
    bool Read(CommHandle h, char* data, size_t size, size_t& got) override;
    size_t OutputPending(CommHandle h) override;
    bool Close(CommHandle h) override;
    const PortError& LastError() const override { return m_error; }

    // Appends a line to the log, for callbacks that want their place in the order.
    void Note(const std::string& what) { m_log.push_back(what); }

private:
    bool Fails(Step step);
    PortError m_error;
};

}  // namespace tarvik::test
