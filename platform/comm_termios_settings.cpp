/*
 * Translates between a LineState record and a termios structure, and judges whether a device took
 * the settings asked of it. ToTermios lays a record over the termios it is given, FromTermios
 * reads one back into a record, and both use the same speed and size tables. TermiosTook then
 * compares the settings asked for with those read back. All of this works on the arguments alone,
 * so reading and applying a device's settings is the caller's part.
 */
#include "platform/comm_termios_settings.h"

namespace tarvik::platform {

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

// Indexed by data bits less five, so the order matters: 7 data bits take kSizeBits[2], CS7.
constexpr tcflag_t kSizeBits[] = {CS5, CS6, CS7, CS8};

// The bits ToTermios decides, so the ones a read-back must show.
constexpr tcflag_t kCflagDecided = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CLOCAL | CREAD;
constexpr tcflag_t kIflagDecided = IXON | IXOFF | INPCK | ICRNL | INLCR | IGNCR | ISTRIP;
constexpr tcflag_t kLflagDecided = ICANON | ECHO | ISIG | IEXTEN;

}  // namespace

// The caller fills tio first, since fields not set here, such as c_cc, keep their values. A
// refused record leaves tio untouched, because the changes are made on a copy.
bool ToTermios(const LineState& state, termios& tio)
{
    using namespace line_flags;
    const Speed* speed = nullptr;
    for (const Speed& s : kSpeeds)
        if (s.baud == state.baudRate)
            speed = &s;
    // The size check also keeps the kSizeBits index within 0 to 3.
    if (!speed || state.byteSize < 5 || state.byteSize > 8 || state.parity > kParitySpace ||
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
    // CMSPAR makes the parity bit constant, and PARODD then picks its value: set for mark (1),
    // clear for space (0).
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
    // IXON lets received stop and start characters pause our output; IXOFF sends them to hold back
    // the other side.
    if (state.Has(kOutX))
        t.c_iflag |= IXON;
    if (state.Has(kInX))
        t.c_iflag |= IXOFF;
    cfsetispeed(&t, speed->code);
    cfsetospeed(&t, speed->code);
    tio = t;
    return true;
}

void FromTermios(const termios& tio, LineState& state)
{
    using namespace line_flags;
    // Stays 0 when the output speed is not in the table, a rate ToTermios refuses.
    state.baudRate = 0;
    for (const Speed& s : kSpeeds)
        if (s.code == cfgetospeed(&tio))
            state.baudRate = s.baud;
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
    // Set whatever tio holds; flags not named here keep the caller's values.
    state.Set(kBinary, true);
    state.Set(kParity, (tio.c_iflag & INPCK) != 0);
    state.Set(kOutxCtsFlow, (tio.c_cflag & CRTSCTS) != 0);
    state.Set(kOutX, (tio.c_iflag & IXON) != 0);
    state.Set(kInX, (tio.c_iflag & IXOFF) != 0);
}

bool TermiosTook(const termios& asked, const termios& got, bool pseudoTerminal)
{
    // Linux pseudo-terminals force CS8 and clear PARENB, so 7 data bits with even parity would
    // never read back as asked.
    tcflag_t cflagMask = kCflagDecided;
    if (pseudoTerminal)
        cflagMask &= ~(CSIZE | PARENB);
    // Needed because tcsetattr reports success when it could make even one of the changes.
    return (got.c_cflag & cflagMask) == (asked.c_cflag & cflagMask) &&
           (got.c_iflag & kIflagDecided) == (asked.c_iflag & kIflagDecided) &&
           (got.c_lflag & kLflagDecided) == (asked.c_lflag & kLflagDecided) &&
           (got.c_oflag & OPOST) == (asked.c_oflag & OPOST) &&
           cfgetospeed(&got) == cfgetospeed(&asked) && cfgetispeed(&got) == cfgetispeed(&asked);
}

}  // namespace tarvik::platform
