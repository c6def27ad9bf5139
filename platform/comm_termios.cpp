#include "platform/comm_termios.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "platform/comm_devices.h"

namespace tarvik {

namespace {

struct Speed {
    uint32_t baud;
    speed_t code;
};

constexpr Speed kSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},
    {150, B150},       {200, B200},       {300, B300},       {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool SpeedCode(uint32_t baud, speed_t& code)
{
    for (const Speed& s : kSpeeds)
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    return false;
}

uint32_t BaudOf(speed_t code)
{
    for (const Speed& s : kSpeeds)
        if (s.code == code)
            return s.baud;
    return 0;
}

constexpr tcflag_t kSizeBits[] = {CS5, CS6, CS7, CS8};

// A pseudo-terminal has no modem lines; refusing the request is not a fault there.
bool ModemLineUnsupported(int error) { return error == ENOTTY || error == EINVAL; }

// The bits SetState decides; a read-back that differs in any of them did not take.
constexpr tcflag_t kCflagMask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CLOCAL | CREAD;
constexpr tcflag_t kIflagMask = IXON | IXOFF | INPCK | ICRNL | INLCR | IGNCR | ISTRIP;

}  // namespace

TermiosComm::TermiosComm(const Profile& profile) : m_profile(profile) {}

bool TermiosComm::Fail(int error)
{
    m_lastError.error = error;
    return false;
}

CommHandle TermiosComm::Open(std::string_view deviceName)
{
    std::string path = ResolveCommDevice(m_profile, deviceName);
    if (path.empty()) {
        m_lastError = {std::string(deviceName), ENOENT};
        return kInvalidComm;
    }
    m_lastError = {path, 0};
    // Non-blocking so that a port waiting for carrier cannot hang the caller here.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return kInvalidComm;
    }
    // TIOCEXCL does not keep root out; the advisory lock does, for every program that
    // asks for it the same way.
    int error = 0;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    else if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL)
        error = errno;
    else if (!isatty(fd))
        error = ENOTTY;
    else {
        int fl = fcntl(fd, F_GETFL);
        if (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
            error = errno;
    }
    if (error != 0) {
        close(fd);
        Fail(error);
        return kInvalidComm;
    }
    return fd;
}

bool TermiosComm::GetState(CommHandle h, LineState& state)
{
    termios tio{};
    if (tcgetattr(h, &tio) != 0)
        return Fail(errno);
    using namespace line_flags;
    LineState s = state;
    s.baudRate = BaudOf(cfgetospeed(&tio));
    switch (tio.c_cflag & CSIZE) {
    case CS5: s.byteSize = 5; break;
    case CS6: s.byteSize = 6; break;
    case CS7: s.byteSize = 7; break;
    default: s.byteSize = 8; break;
    }
    if (!(tio.c_cflag & PARENB))
        s.parity = kParityNone;
    else if (tio.c_cflag & CMSPAR)
        s.parity = (tio.c_cflag & PARODD) ? kParityMark : kParitySpace;
    else
        s.parity = (tio.c_cflag & PARODD) ? kParityOdd : kParityEven;
    s.stopBits = (tio.c_cflag & CSTOPB) ? kTwoStopBits : kOneStopBit;
    s.Set(kBinary, true);
    s.Set(kParity, (tio.c_iflag & INPCK) != 0);
    s.Set(kOutxCtsFlow, (tio.c_cflag & CRTSCTS) != 0);
    s.Set(kOutX, (tio.c_iflag & IXON) != 0);
    s.Set(kInX, (tio.c_iflag & IXOFF) != 0);
    int lines = 0;
    if (ioctl(h, TIOCMGET, &lines) == 0) {
        s.SetDtrControl((lines & TIOCM_DTR) ? kLineEnable : kLineDisable);
        s.SetRtsControl((lines & TIOCM_RTS) ? kLineEnable : kLineDisable);
    } else if (!ModemLineUnsupported(errno)) {
        return Fail(errno);
    } else {
        // Without modem lines there is nothing to lower: report them as raised.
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

bool TermiosComm::SetState(CommHandle h, const LineState& state)
{
    speed_t speed{};
    if (!SpeedCode(state.baudRate, speed) || state.byteSize < 5 || state.byteSize > 8 ||
        state.parity > kParitySpace || state.stopBits == kOne5StopBits ||
        state.stopBits > kTwoStopBits)
        return Fail(EINVAL);
    termios tio{};
    if (tcgetattr(h, &tio) != 0)
        return Fail(errno);
    using namespace line_flags;
    // Raw: bytes go out exactly as written (a CR stays a CR), nothing is echoed.
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                     IXANY | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // CLOCAL: an output-only link has no carrier to wait for.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD | kSizeBits[state.byteSize - 5];
    switch (state.parity) {
    case kParityOdd: tio.c_cflag |= PARENB | PARODD; break;
    case kParityEven: tio.c_cflag |= PARENB; break;
    case kParityMark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case kParitySpace: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (state.stopBits == kTwoStopBits)
        tio.c_cflag |= CSTOPB;
    if (state.Has(kParity))
        tio.c_iflag |= INPCK;
    // Only output CTS flow gates transmission; an RTS receive handshake alone must not,
    // or a cable without CTS would stall every write.
    if (state.Has(kOutxCtsFlow))
        tio.c_cflag |= CRTSCTS;
    if (state.Has(kOutX))
        tio.c_iflag |= IXON;
    if (state.Has(kInX))
        tio.c_iflag |= IXOFF;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return Fail(errno);
    if (tcsetattr(h, TCSANOW, &tio) != 0)
        return Fail(errno);

    termios back{};
    if (tcgetattr(h, &back) != 0)
        return Fail(errno);
    if ((back.c_cflag & kCflagMask) != (tio.c_cflag & kCflagMask) ||
        (back.c_iflag & kIflagMask) != (tio.c_iflag & kIflagMask) ||
        (back.c_oflag & OPOST) != 0 || cfgetospeed(&back) != speed)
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

bool TermiosComm::Purge(CommHandle h, uint32_t flags)
{
    const bool tx = (flags & (kPurgeTxAbort | kPurgeTxClear)) != 0;
    const bool rx = (flags & (kPurgeRxAbort | kPurgeRxClear)) != 0;
    if (!tx && !rx)
        return true;
    int queue = tx && rx ? TCIOFLUSH : (tx ? TCOFLUSH : TCIFLUSH);
    return tcflush(h, queue) == 0 || Fail(errno);
}

bool TermiosComm::SetTimeouts(CommHandle h, const CommTimeouts& timeouts)
{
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

bool TermiosComm::Write(CommHandle h, const char* data, size_t size, size_t& written)
{
    written = 0;
    ssize_t n;
    do
        n = write(h, data, size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return Fail(errno);
    written = static_cast<size_t>(n);
    return true;
}

bool TermiosComm::Close(CommHandle h)
{
    // Give up exclusive mode first: where another holder keeps the terminal open (a
    // simulator on a pty), it would otherwise outlive us and refuse our next open.
    ioctl(h, TIOCNXCL);
    // Never retried: after EINTR the descriptor is already gone on Linux.
    return close(h) == 0 || Fail(errno);
}

}  // namespace tarvik
