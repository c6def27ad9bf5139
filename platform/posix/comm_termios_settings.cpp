#include "platform/posix/comm_termios_settings.h"

#include <algorithm>

#include "platform/baud_rates.h"

namespace tarvik::platform {

namespace {

// How termios spells each rate of the baud table; B0 for any other number.
constexpr speed_t SpeedCodeOf(uint32_t baud)
{
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return B0;
    }
}
static_assert(std::ranges::all_of(kBaudRates, [](std::string_view rate) { return SpeedCodeOf(BaudOf(rate)) != B0; }),
              "every rate of the baud table has its termios speed");

constexpr tcflag_t kSizeBits[] = {CS5, CS6, CS7, CS8};

// The bits ToTermios decides, so the ones a read-back must show.
constexpr tcflag_t kCflagDecided = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CLOCAL | CREAD;
constexpr tcflag_t kIflagDecided = IXON | IXOFF | INPCK | ICRNL | INLCR | IGNCR | ISTRIP;
constexpr tcflag_t kLflagDecided = ICANON | ECHO | ISIG | IEXTEN;

}  // namespace

bool ToTermios(const LineState& state, termios& tio)
{
    using namespace line_flags;
    const speed_t speed = SpeedCodeOf(state.baudRate);
    if (speed == B0 || state.byteSize < 5 || state.byteSize > 8 || state.parity > kParitySpace ||
        (state.stopBits != kOneStopBit && state.stopBits != kTwoStopBits))
        return false;
    termios t = tio;
    // Raw: bytes go out exactly as written (a CR stays a CR), nothing is echoed.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                   IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // CLOCAL: an output-only link has no carrier to wait for.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD | kSizeBits[state.byteSize - 5];
    switch (state.parity) {
    case kParityOdd: t.c_cflag |= PARENB | PARODD; break;
    case kParityEven: t.c_cflag |= PARENB; break;
    case kParityMark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case kParitySpace: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (state.stopBits == kTwoStopBits)
        t.c_cflag |= CSTOPB;
    if (state.Has(kParity))
        t.c_iflag |= INPCK;
    // Only output CTS flow gates transmission. termios has no RTS-only handshake, and
    // CRTSCTS would also stall every write on a cable without CTS, so an RTS handshake
    // alone leaves it off.
    if (state.Has(kOutxCtsFlow))
        t.c_cflag |= CRTSCTS;
    if (state.Has(kOutX))
        t.c_iflag |= IXON;
    if (state.Has(kInX))
        t.c_iflag |= IXOFF;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    tio = t;
    return true;
}

void FromTermios(const termios& tio, LineState& state)
{
    using namespace line_flags;
    state.baudRate = 0;
    for (std::string_view rate : kBaudRates)
        if (SpeedCodeOf(BaudOf(rate)) == cfgetospeed(&tio))
            state.baudRate = BaudOf(rate);
    state.byteSize = 8;
    for (uint8_t i = 0; i < 4; ++i)
        if ((tio.c_cflag & CSIZE) == kSizeBits[i])
            state.byteSize = static_cast<uint8_t>(5 + i);
    const bool odd = (tio.c_cflag & PARODD) != 0;
    if (!(tio.c_cflag & PARENB))
        state.parity = kParityNone;
    else if (tio.c_cflag & CMSPAR)
        state.parity = odd ? kParityMark : kParitySpace;
    else
        state.parity = odd ? kParityOdd : kParityEven;
    state.stopBits = (tio.c_cflag & CSTOPB) ? kTwoStopBits : kOneStopBit;
    state.Set(kBinary, true);
    state.Set(kParity, (tio.c_iflag & INPCK) != 0);
    state.Set(kOutxCtsFlow, (tio.c_cflag & CRTSCTS) != 0);
    state.Set(kOutX, (tio.c_iflag & IXON) != 0);
    state.Set(kInX, (tio.c_iflag & IXOFF) != 0);
}

bool TermiosTook(const termios& asked, const termios& got, bool pseudoTerminal)
{
    tcflag_t cflagMask = kCflagDecided;
    if (pseudoTerminal)
        cflagMask &= ~(CSIZE | PARENB);
    return (got.c_cflag & cflagMask) == (asked.c_cflag & cflagMask) &&
           (got.c_iflag & kIflagDecided) == (asked.c_iflag & kIflagDecided) &&
           (got.c_lflag & kLflagDecided) == (asked.c_lflag & kLflagDecided) &&
           (got.c_oflag & OPOST) == (asked.c_oflag & OPOST) &&
           cfgetospeed(&got) == cfgetospeed(&asked) && cfgetispeed(&got) == cfgetispeed(&asked);
}

}  // namespace tarvik::platform
