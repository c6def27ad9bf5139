#include "platform/posix/comm_termios.h"
#include "platform/system_comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/lock_holder.h"
#include "platform/posix/comm_termios_settings.h"

namespace tarvik::platform {

namespace {

// A pseudo-terminal has no modem lines; refusing the request is not a fault there.
bool ModemLineUnsupported(int error) { return error == ENOTTY || error == EINVAL; }

// Unix98 pseudo-terminal slaves, the simulator's devices among them.
bool IsPseudoTerminal(int fd)
{
    struct stat st {};
    const unsigned kFirstPtsMajor = 136, kPtsMajors = 8;
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= kFirstPtsMajor &&
           major(st.st_rdev) < kFirstPtsMajor + kPtsMajors;
}

}  // namespace

TermiosComm::TermiosComm(DeviceResolver resolve) : m_resolve(std::move(resolve)) {}

std::unique_ptr<CommApi> NewSystemComm(DeviceResolver resolve)
{
    return std::make_unique<TermiosComm>(std::move(resolve));
}

bool TermiosComm::Fail(int error)
{
    m_lastError.error = error;
    return false;
}

namespace {
// A descriptor always fits: the handle only widens it for the platforms whose handles are pointers.
int Fd(CommHandle handle) { return static_cast<int>(handle); }
}  // namespace

CommHandle TermiosComm::Open(std::string_view deviceName)
{
    std::string path = m_resolve ? m_resolve(deviceName) : std::string();
    if (path.empty()) {
        m_lastError = {std::string(deviceName), ENOENT, {}};
        return kInvalidComm;
    }
    m_lastError = {path, 0, {}};
    // Non-blocking so that a port waiting for carrier cannot hang the caller here.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return kInvalidComm;
    }
    // TIOCEXCL does not keep root out; the advisory lock does, for every program that
    // asks for it the same way.
    int error = 0;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        if (error == EWOULDBLOCK)
            m_lastError.holder = LockHolderOf(path);
    } else if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL)
        error = errno;
    else if (!isatty(fd))
        error = ENOTTY;
    if (error != 0) {
        close(fd);
        Fail(error);
        return kInvalidComm;
    }
    return fd;
}

bool TermiosComm::GetState(CommHandle handle, LineState& state)
{
    const int h = Fd(handle);
    termios tio{};
    if (tcgetattr(h, &tio) != 0)
        return Fail(errno);
    LineState s = state;
    FromTermios(tio, s);
    int lines = 0;
    if (ioctl(h, TIOCMGET, &lines) == 0) {
        s.SetDtrControl((lines & TIOCM_DTR) ? kLineEnable : kLineDisable);
        s.SetRtsControl((lines & TIOCM_RTS) ? kLineEnable : kLineDisable);
    } else if (!ModemLineUnsupported(errno)) {
        return Fail(errno);
    } else {
        // Without modem lines there is nothing lowered: report them as raised.
        s.SetDtrControl(kLineEnable);
        s.SetRtsControl(kLineEnable);
    }
    state = s;
    return true;
}

bool TermiosComm::BuildState(std::string_view mode, LineState& state)
{
    return BuildLineState(mode, state) || Fail(EINVAL);
}

bool TermiosComm::SetState(CommHandle handle, const LineState& state)
{
    const int h = Fd(handle);
    termios tio{};
    if (tcgetattr(h, &tio) != 0)
        return Fail(errno);
    if (!ToTermios(state, tio))
        return Fail(EINVAL);
    if (tcsetattr(h, TCSANOW, &tio) != 0)
        return Fail(errno);
    // tcsetattr succeeds when any part took; only the read-back tells what did.
    termios back{};
    if (tcgetattr(h, &back) != 0)
        return Fail(errno);
    if (!TermiosTook(tio, back, IsPseudoTerminal(h)))
        return Fail(EIO);

    // DTR and RTS: raised unless the record disables them. A handshake value leaves the
    // line raised; the driver may drop it for flow control where it supports that.
    auto setLine = [h](int bit, uint32_t control) {
        return ioctl(h, control == kLineDisable ? TIOCMBIC : TIOCMBIS, &bit) == 0 ||
               ModemLineUnsupported(errno);
    };
    if (!setLine(TIOCM_DTR, state.DtrControl()) || !setLine(TIOCM_RTS, state.RtsControl()))
        return Fail(errno);
    return true;
}

bool TermiosComm::Purge(CommHandle handle, uint32_t flags)
{
    const int h = Fd(handle);
    const bool tx = (flags & (kPurgeTxAbort | kPurgeTxClear)) != 0;
    const bool rx = (flags & (kPurgeRxAbort | kPurgeRxClear)) != 0;
    if (!tx && !rx)
        return true;
    int queue = tx && rx ? TCIOFLUSH : (tx ? TCOFLUSH : TCIFLUSH);
    return tcflush(h, queue) == 0 || Fail(errno);
}

bool TermiosComm::SetTimeouts(CommHandle handle, const CommTimeouts& timeouts)
{
    const int h = Fd(handle);
    const bool readsAtOnce = timeouts.readIntervalTimeout == kMaxDword &&
                             timeouts.readTotalTimeoutMultiplier == 0 &&
                             timeouts.readTotalTimeoutConstant == 0;
    const bool writesWait = timeouts.writeTotalTimeoutMultiplier == 0 &&
                            timeouts.writeTotalTimeoutConstant == 0;
    if (!readsAtOnce || !writesWait)
        return Fail(EINVAL);
    termios tio{};
    if (tcgetattr(h, &tio) != 0)
        return Fail(errno);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(h, TCSANOW, &tio) == 0 || Fail(errno);
}

bool TermiosComm::Write(CommHandle handle, const char* data, size_t size, size_t& written)
{
    const int h = Fd(handle);
    written = 0;
    ssize_t n;
    do
        n = write(h, data, size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno == EAGAIN || Fail(errno);
    written = static_cast<size_t>(n);
    return true;
}

bool TermiosComm::WaitWritable(CommHandle handle, int timeoutMs)
{
    const int h = Fd(handle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{h, POLLOUT, 0};
        const int n = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(errno);
        if (n == 0)
            return Fail(ETIMEDOUT);
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
            return Fail(EIO);
        return true;
    }
}

bool TermiosComm::Read(CommHandle handle, char* data, size_t size, size_t& got)
{
    const int h = Fd(handle);
    got = 0;
    pollfd p{h, POLLIN, 0};
    while (poll(&p, 1, 0) < 0 && errno == EINTR) {
    }
    const bool hungUp = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    ssize_t n;
    do
        n = read(h, data, size);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        got = static_cast<size_t>(n);
        return true;
    }
    if (n < 0 && errno != EAGAIN)
        return Fail(errno);
    // With nothing to read, a terminal that hung up reads as end of file.
    return !hungUp || Fail(EIO);
}

size_t TermiosComm::OutputPending(CommHandle handle)
{
    const int h = Fd(handle);
    int queued = 0;
    return ioctl(h, TIOCOUTQ, &queued) == 0 && queued > 0 ? static_cast<size_t>(queued) : 0;
}

bool TermiosComm::Close(CommHandle handle)
{
    const int h = Fd(handle);
    // Give up exclusive mode first: where another holder keeps the terminal open (a
    // simulator on a pty), it would otherwise outlive us and refuse our next open.
    ioctl(h, TIOCNXCL);
    // Never retried: after EINTR the descriptor is already gone on Linux.
    return close(h) == 0 || Fail(errno);
}

}  // namespace tarvik::platform
