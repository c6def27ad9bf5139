// The mode-string parser.

#include <gtest/gtest.h>

#include "platform/line_state.h"
#include "tests/support/case_name.h"
#include "tests/support/mode_string_format.h"

namespace tarvik::platform {
namespace {

using namespace line_flags;
using test::FormatModeString;

// One mode string with the record it must produce. The suffix is the optional fifth part in lower
// case, whatever case the string uses, and 0 when there is none.
struct Accepted {
    const char* mode;
    uint32_t baud;
    uint8_t parity;
    uint8_t dataBits;
    uint8_t stopBits;
    char suffix;  // 0, 'x' or 'p'
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const Accepted& c, std::ostream* os) { *os << '"' << c.mode << '"'; }

class AcceptedMode : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedMode, SetsEveryField)
{
    const Accepted& c = GetParam();
    LineState s;
    // The first three flags must survive the parse. The last two are there to be cleared: without
    // a suffix both must go, with "x" the DSR flag must go, and with "p" the kOutX flag. A parser
    // that only sets bits would fail.
    s.flags = kBinary | kAbortOnError | kNull | kOutX | kOutxDsrFlow;  // left from the device
    ASSERT_TRUE(BuildLineState(c.mode, s)) << c.mode;
    EXPECT_EQ(s.baudRate, c.baud);
    EXPECT_EQ(s.parity, c.parity);
    EXPECT_EQ(s.byteSize, c.dataBits);
    EXPECT_EQ(s.stopBits, c.stopBits);
    // Fields the string does not speak of stay as they were.
    EXPECT_TRUE(s.Has(kBinary) && s.Has(kAbortOnError) && s.Has(kNull));
    EXPECT_EQ(s.Has(kParity), c.parity != kParityNone);
    EXPECT_EQ(s.Has(kOutX), c.suffix == 'x');
    EXPECT_EQ(s.Has(kInX), c.suffix == 'x');
    EXPECT_EQ(s.Has(kOutxCtsFlow), c.suffix == 'p');
    EXPECT_EQ(s.Has(kOutxDsrFlow), c.suffix == 'p');
    // Only "p" hands DTR and RTS over to handshaking. With "x" or no suffix both lines are simply
    // enabled.
    EXPECT_EQ(s.DtrControl(), c.suffix == 'p' ? kLineHandshake : kLineEnable);
    EXPECT_EQ(s.RtsControl(), c.suffix == 'p' ? kLineHandshake : kLineEnable);

    // The formatted record reads back to the same record.
    LineState again;
    // The flags are carried over because a mode string has no place for kBinary, kAbortOnError or
    // kNull, and the comparison below takes in the whole record.
    again.flags = s.flags;
    ASSERT_TRUE(BuildLineState(FormatModeString(s, "COM1"), again)) << FormatModeString(s);
    EXPECT_EQ(again, s);
}

// Besides the plain forms, the rows cover lower-case letters, a missing port prefix, blanks around
// any part, and a capital P with no blank before it. Test names may hold only letters, digits and
// underscores, so CaseName has to make one from the mode string.
INSTANTIATE_TEST_SUITE_P(
    ModeStrings, AcceptedMode,
    testing::Values(Accepted{"COM1:9600, N, 8, 1", 9600, kParityNone, 8, kOneStopBit, 0},
                    Accepted{"COM2:1200, E, 7, 1", 1200, kParityEven, 7, kOneStopBit, 0},
                    Accepted{"COM1:38400, N, 8, 1", 38400, kParityNone, 8, kOneStopBit, 0},
                    Accepted{"COM3:300, M, 8, 1", 300, kParityMark, 8, kOneStopBit, 0},
                    Accepted{"COM4:600, S, 7, 1", 600, kParitySpace, 7, kOneStopBit, 0},
                    Accepted{"com1:2400,o,8,2", 2400, kParityOdd, 8, kTwoStopBits, 0},
                    Accepted{"9600,n,5,1.5", 9600, kParityNone, 5, kOne5StopBits, 0},
                    Accepted{"  COM1:4800 ,  E ,6 , 1 ", 4800, kParityEven, 6, kOneStopBit, 0},
                    Accepted{"COM1:19200, N, 8, 1, x", 19200, kParityNone, 8, kOneStopBit, 'x'},
                    Accepted{"COM1:19200, N, 8, 1,P", 19200, kParityNone, 8, kOneStopBit, 'p'}),
    [](const testing::TestParamInfo<Accepted>& p) { return test::CaseName(p.index, p.param.mode); });

class RefusedMode : public testing::TestWithParam<const char*> {};

TEST_P(RefusedMode, LeavesRecordUnchanged)
{
    // These values differ from the 9600, N, 8, 1 that many of the refused strings begin with.
    // "COM1:9600, N, 8, 1, q" fails only at its last part, so a parser that stored fields as it
    // went would leave 9600 in place of 1234. With all flag bits set, any cleared bit shows as
    // well.
    LineState s;
    s.baudRate = 1234;
    s.flags = 0xFFFFFFFFu;
    s.byteSize = 6;
    s.parity = kParityOdd;
    s.stopBits = kTwoStopBits;
    const LineState before = s;
    EXPECT_FALSE(BuildLineState(GetParam(), s)) << GetParam();
    EXPECT_EQ(s, before) << GetParam();
}

// The rows break one part at a time: missing or empty parts, a zero, signed or overlarge baud
// rate, values outside the accepted sets, text or a comma left over at the end, wrong separators,
// and bad port prefixes. Stop bits are matched as spelled, so "1.50" is refused though it equals
// 1.5.
INSTANTIATE_TEST_SUITE_P(
    ModeStrings, RefusedMode,
    testing::Values("", "COM1:", "COM1:, N, 8, 1", "COM1:9600, , 8, 1", "COM1:9600, N, , 1",
                    "COM1:9600, N, 8, ", "COM1:9600, N, 8", "COM1:0, N, 8, 1",
                    "COM1:-9600, N, 8, 1", "COM1:+9600, N, 8, 1", "COM1:99999999999, N, 8, 1",
                    "COM1:9600, X, 8, 1", "COM1:9600, NO, 8, 1", "COM1:9600, N, 4, 1",
                    "COM1:9600, N, 9, 1", "COM1:9600, N, 8, 3", "COM1:9600, N, 8, 1.",
                    "COM1:9600, N, 8, 1.50", "COM1:9600, N, 8, 1,", "COM1:9600, N, 8, 1, q",
                    "COM1:9600, N, 8, 1, x y", "COM1:9600, N, 8, 1 junk", "COM1:9600 N 8 1",
                    "LPT1:9600, N, 8, 1", "COM:9600, N, 8, 1", "COMX:9600, N, 8, 1",
                    "COM1;9600, N, 8, 1", "COM1:9600; N, 8, 1", "COM1:96a0, N, 8, 1"),
    [](const testing::TestParamInfo<const char*>& p) { return test::CaseName(p.index, p.param); });

}  // namespace
}  // namespace tarvik::platform
