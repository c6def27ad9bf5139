/*
 * Plays the comm functions from a script and records how they were used, so a caller's order of
 * steps and its error handling can be checked without a device. The failing step, its errno, the
 * write results and the answers are set as public fields beforehand. Calls consume or consult them
 * and leave their traces in the log, the sent bytes and the applied state. Failures are reported
 * through one shared error record, which Open starts afresh and later failures only update, so the
 * device name stays in it.
 */
#include "tests/support/fake_comm.h"

#include <algorithm>
#include <cerrno>

namespace tarvik::test {

bool FakeComm::Fails(Step step)
{
    // With m_failAt at None nothing matches, since no call passes that step.
    if (m_failAt != step)
        return false;
    m_error.error = m_failErrno;
    return true;
}

CommHandle FakeComm::Open(std::string_view deviceName)
{
    m_log.push_back("Open " + std::string(deviceName));
    // Must come before Fails, which writes the errno into this record; the other way round the
    // reset to 0 would wipe it.
    m_error = {"/dev/fake-" + std::string(deviceName), 0, {}};
    return Fails(Step::Open) ? kInvalidComm : kHandle;
}

bool FakeComm::GetState(CommHandle h, LineState& state)
{
    m_log.push_back("GetState " + std::to_string(h));
    if (Fails(Step::GetState))
        return false;
    state = m_current;
    return true;
}

bool FakeComm::BuildState(std::string_view mode, LineState& state)
{
    m_log.push_back("BuildState " + std::string(mode));
    if (Fails(Step::BuildState))
        return false;
    // The real parser runs here, so a malformed mode string is refused even when no failure is
    // scripted.
    return BuildLineState(mode, state);
}

bool FakeComm::SetState(CommHandle h, const LineState& state)
{
    m_log.push_back("SetState " + std::to_string(h));
    // Kept even when the step is scripted to fail, so m_applied shows what was asked for, not what
    // succeeded.
    m_applied = state;
    return !Fails(Step::SetState);
}

bool FakeComm::Purge(CommHandle h, uint32_t flags)
{
    m_log.push_back("Purge " + std::to_string(h));
    m_purgeFlags = flags;
    return true;
}

bool FakeComm::SetTimeouts(CommHandle h, const CommTimeouts& timeouts)
{
    m_log.push_back("SetTimeouts " + std::to_string(h));
    m_timeouts = timeouts;
    return true;
}

bool FakeComm::Write(CommHandle h, const char* data, size_t size, size_t& written)
{
    m_log.push_back("Write " + std::to_string(h) + " " + std::to_string(size));
    WriteResult result{true, size};
    if (!m_writes.empty()) {
        result = m_writes.front();
        m_writes.pop_front();
    }
    // A script entry {true, 3} for an 8-byte write gives 3, and {true, 20} gives 8; a failed write
    // takes nothing, whatever its accept says.
    written = result.ok ? std::min(result.accept, size) : 0;
    m_sent.append(data, written);
    if (!result.ok)
        m_error.error = m_failErrno;
    return result.ok;
}

bool FakeComm::WaitWritable(CommHandle h, int timeoutMs)
{
    m_log.push_back("WaitWritable " + std::to_string(h));
    // Nothing sleeps: the timeout is only added up, also when there is room, so a test of long
    // waits ends at once.
    m_waitedMs += timeoutMs;
    if (m_writable)
        return true;
    m_error.error = ETIMEDOUT;
    return false;
}

bool FakeComm::Read(CommHandle h, char* data, size_t size, size_t& got)
{
    got = 0;
    // No answer left is a successful read of 0 bytes, unlike the empty string below, which fails
    // with EIO.
    if (m_answers.empty())
        return true;
    std::string& next = m_answers.front();
    if (next.empty()) {  // the scripted hang-up
        m_answers.pop_front();
        m_error.error = EIO;
        return false;
    }
    // An answer longer than the buffer is handed over in pieces: "abcdef" read with size 4 gives
    // "abcd", then "ef".
    got = std::min(size, next.size());
    next.copy(data, got);
    next.erase(0, got);
    // A used-up answer has to go now, or the next Read would take its empty remainder for a
    // hang-up.
    if (next.empty())
        m_answers.pop_front();
    (void)h;
    return true;
}

size_t FakeComm::OutputPending(CommHandle)
{
    return 0;
}

bool FakeComm::Close(CommHandle h)
{
    m_log.push_back("Close " + std::to_string(h));
    return true;
}

}  // namespace tarvik::test
