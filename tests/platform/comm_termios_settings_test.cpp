// The mapping from line-state records to termios, without a device: every framing and
// flow-control case, what cannot be expressed, and the read-back check.

#include <gtest/gtest.h>

#include "platform/posix/comm_termios_settings.h"
#include "tests/support/case_name.h"

namespace tarvik::platform {
namespace {

using namespace line_flags;

// One mode string with the speed and flag bits it must yield. The flags are compared under the
// masks named beside the fields, so a bit missing from an expected value must be clear, not merely
// unchecked.
struct MappingCase {
    const char* mode;
    speed_t speed;
    tcflag_t cflag;  // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS
    // INPCK is expected exactly where the mode has parity.
    tcflag_t iflag;  // of IXON | IXOFF | INPCK
};

// GoogleTest finds this by argument lookup and prints the mode string for a failing case instead
// of the struct's raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << '"' << c.mode << '"'; }

class TermiosMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(TermiosMapping, SetsTheBitsAndReadsBackTheSameRecord)
{
    const MappingCase& c = GetParam();
    LineState s;
    ASSERT_TRUE(BuildLineState(c.mode, s));
    // Start from a cooked terminal with every framing bit set, so each must be cleared.
    termios tio{};
    tio.c_iflag = ICRNL | IXON | IXOFF | IXANY | INPCK | ISTRIP;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    tio.c_cflag = CS8 | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
    ASSERT_TRUE(ToTermios(s, tio));
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
    EXPECT_EQ(cfgetispeed(&tio), c.speed);
    // The character size is a field, not a set of flags: CS7 ORed onto the initial CS8 would still
    // read CS8, so "1200, E, 7, 1" passes only if CSIZE is cleared first.
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), c.cflag);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | INPCK), c.iflag);
    // Left on, these would alter or act on received data: ICRNL turns a carriage return into a
    // newline and ISTRIP drops the eighth bit.
    EXPECT_EQ(tio.c_iflag & (ICRNL | IXANY | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // Neither bit was set at the start, so the conversion itself must add them.
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);

    LineState back = s;
    back.baudRate = 0;
    back.byteSize = back.parity = back.stopBits = 0;
    // Inverted rather than zeroed, so each of the four flags starts wrong and FromTermios has to
    // both set and clear. With zeros, a flag that belongs off would pass without being written.
    back.flags = s.flags ^ (kParity | kOutxCtsFlow | kOutX | kInX);
    FromTermios(tio, back);
    EXPECT_EQ(back.baudRate, s.baudRate);
    EXPECT_EQ(back.byteSize, s.byteSize);
    EXPECT_EQ(back.parity, s.parity);
    EXPECT_EQ(back.stopBits, s.stopBits);
    EXPECT_EQ(back.flags & (kParity | kOutxCtsFlow | kOutX | kInX),
              s.flags & (kParity | kOutxCtsFlow | kOutX | kInX));
}

// "Hardware" (",p") asks for output CTS flow; the handshake code's RTS handshake does not.
INSTANTIATE_TEST_SUITE_P(
    Modes, TermiosMapping,
    testing::Values(MappingCase{"9600, N, 8, 1", B9600, CS8, 0},
                    MappingCase{"1200, E, 7, 1", B1200, CS7 | PARENB, INPCK},
                    MappingCase{"300, O, 6, 2", B300, CS6 | PARENB | PARODD | CSTOPB, INPCK},
                    MappingCase{"38400, M, 5, 1", B38400, CS5 | PARENB | PARODD | CMSPAR, INPCK},
                    MappingCase{"600, S, 8, 1", B600, CS8 | PARENB | CMSPAR, INPCK},
                    MappingCase{"2400, N, 8, 1, p", B2400, CS8 | CRTSCTS, 0},
                    MappingCase{"4800, N, 8, 1, x", B4800, CS8, IXON | IXOFF}),
    [](const testing::TestParamInfo<MappingCase>& p) { return test::CaseName(p.index, p.param.mode); });

TEST(TermiosLimits, RefusesWhatTermiosCannotExpress)
{
    LineState good;
    ASSERT_TRUE(BuildLineState("9600, N, 8, 1", good));
    // Each entry spoils one field of a valid record, so the refusal can come from that field
    // alone. The unary plus turns the lambdas into plain function pointers, giving the list a
    // single element type.
    for (auto spoil : {+[](LineState& s) { s.baudRate = 12345; }, +[](LineState& s) { s.baudRate = 0; },
                       +[](LineState& s) { s.stopBits = kOne5StopBits; }, +[](LineState& s) { s.stopBits = 3; },
                       +[](LineState& s) { s.byteSize = 4; }, +[](LineState& s) { s.byteSize = 9; },
                       +[](LineState& s) { s.parity = 5; }}) {
        LineState bad = good;
        spoil(bad);
        termios tio{};
        tio.c_cflag = CS7 | PARENB;
        EXPECT_FALSE(ToTermios(bad, tio));
        EXPECT_EQ(tio.c_cflag, tcflag_t(CS7 | PARENB));  // untouched
    }
}

TEST(TermiosLimits, ReadBackExcusesOnlyWhatAPseudoTerminalPins)
{
    LineState s;
    // Two stop bits and XON/XOFF are chosen so that clearing CSTOPB or IXON below is a real
    // change.
    ASSERT_TRUE(BuildLineState("1200, E, 7, 2, x", s));
    termios asked{};
    ASSERT_TRUE(ToTermios(s, asked));
    EXPECT_TRUE(TermiosTook(asked, asked, false));

    termios pinned = asked;  // what a pseudo-terminal reports back
    // Only size and parity differ from the request: 7 bits with even parity became 8 with none.
    pinned.c_cflag = (pinned.c_cflag & ~(CSIZE | PARENB)) | CS8;
    EXPECT_FALSE(TermiosTook(asked, pinned, false));
    EXPECT_TRUE(TermiosTook(asked, pinned, true));

    for (auto spoil : {+[](termios& t) { t.c_cflag &= ~CSTOPB; }, +[](termios& t) { t.c_cflag |= CRTSCTS; },
                       +[](termios& t) { t.c_iflag &= ~IXON; }, +[](termios& t) { t.c_oflag |= OPOST; },
                       +[](termios& t) { t.c_lflag |= ICANON; }, +[](termios& t) { cfsetospeed(&t, B9600); }}) {
        // Starts from settings just accepted with the same last argument, so one spoiled setting
        // alone must cause the rejection.
        termios got = pinned;
        spoil(got);
        EXPECT_FALSE(TermiosTook(asked, got, true));
    }
}

}  // namespace
}  // namespace tarvik::platform
