// Opening, configuring, writing and closing the port, against the scripted comm
// functions: each failing step, the handshake masks, partial and failing writes.

#include <gtest/gtest.h>

#include "serial/serial_port.h"
#include "tests/support/fake_comm.h"

namespace tarvik {
namespace {

using test::FakeComm;
using Step = FakeComm::Step;

using namespace platform;

// Base of the tests below. The port runs over FakeComm, which logs each call it gets by name and
// plays back set failures, so a test steers the fake before an action and compares the log after
// it. googletest builds a new fixture for each test, so no log or script carries over.
class SerialPortFake : public testing::Test {
protected:
    // Opens, recording a failure; true when the port opened.
    bool Open(std::string_view mode, int handshake)
    {
        const OpenResult result = m_port.OpenPort(mode, handshake);
        if (!result.Ok())
            m_shown.push_back(result);
        return result.Ok();
    }

    // Must stay declared before m_port, whose initializer takes it. Members are destroyed in
    // reverse order, so the port goes first, while the comm functions it works on still exist.
    FakeComm m_comm;
    std::vector<OpenResult> m_shown;
    SerialPort m_port{m_comm};
};

// One step to break in the fake, the step the port must then report, and the exact calls made up
// to the failure and after it.
struct FailingStep {
    Step step;
    PortStep result;
    std::vector<std::string> log;
};

void PrintTo(const FailingStep& c, std::ostream* os) { *os << "step " << static_cast<int>(c.step); }

class OpenFailure : public SerialPortFake, public testing::WithParamInterface<FailingStep> {};

TEST_P(OpenFailure, SaysWhichStepFailedAndLeavesThePortClosed)
{
    const FailingStep& c = GetParam();
    m_comm.m_failAt = c.step;
    m_comm.m_failErrno = EBUSY;
    EXPECT_FALSE(Open("COM3:9600, N, 8, 1", 1));
    EXPECT_FALSE(m_port.IsOpen());
    // An ASSERT, because the lines below index the first entry. One failed opening gives one
    // record, however many calls came before the failure.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].failedStep, c.result);
    EXPECT_EQ(m_shown[0].device, "/dev/fake-COM3");
    // A refused string is the text's fault; the others carry the call's errno.
    EXPECT_EQ(m_shown[0].error, c.step == Step::BuildState ? EINVAL : EBUSY);
    // The log shows the cleanup as well. A failed Open has no handle and so no Close, while a
    // failure at any later step must end in "Close 7", or the device would stay held.
    EXPECT_EQ(m_comm.m_log, c.log);

    // Closed means closed: nothing more reaches the device.
    m_comm.m_log.clear();
    // With the log just cleared, one stray call shows up: the write must return false without a
    // Write, and ClosePort must not close handle 7 a second time.
    EXPECT_FALSE(m_port.WritePort("MARK 0100\r"));
    m_port.ClosePort();
    EXPECT_TRUE(m_comm.m_log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OpenFailure,
    testing::Values(
        FailingStep{Step::Open, PortStep::Open, {"Open COM3"}},
        FailingStep{Step::GetState, PortStep::GetState, {"Open COM3", "GetState 7", "Close 7"}},
        FailingStep{Step::BuildState, PortStep::BuildState,
                    {"Open COM3", "GetState 7", "BuildState COM3:9600, N, 8, 1", "Close 7"}},
        FailingStep{Step::SetState, PortStep::SetState,
                    {"Open COM3", "GetState 7", "BuildState COM3:9600, N, 8, 1", "SetState 7",
                     "Close 7"}}));

// Purge and SetTimeouts follow SetState, and their place in the order is part of what the log
// comparison checks. A change in the opening sequence has to be made here and in the OpenFailure
// logs.
TEST_F(SerialPortFake, OpensWithPurgeAndTimeoutsAndClosesOnce)
{
    ASSERT_TRUE(Open("COM2:1200, E, 7, 1", 2));
    EXPECT_TRUE(m_port.IsOpen());
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_comm.m_log,
              (std::vector<std::string>{"Open COM2", "GetState 7", "BuildState COM2:1200, E, 7, 1",
                                        "SetState 7", "Purge 7", "SetTimeouts 7"}));
    EXPECT_EQ(m_comm.m_purgeFlags, 0x000Fu);
    // In Win32 comm timeouts, which these fields mirror, an all-ones interval with both read
    // totals zero makes a read return at once with what has already arrived. Zero write totals set
    // no time limit, so the bound on a stalled write has to come from the port itself.
    EXPECT_EQ(m_comm.m_timeouts.readIntervalTimeout, 0xFFFFFFFFu);
    EXPECT_EQ(m_comm.m_timeouts.readTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(m_comm.m_timeouts.readTotalTimeoutConstant, 0u);
    EXPECT_EQ(m_comm.m_timeouts.writeTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(m_comm.m_timeouts.writeTotalTimeoutConstant, 0u);
    EXPECT_EQ(m_comm.m_applied.baudRate, 1200u);
    EXPECT_EQ(m_comm.m_applied.byteSize, 7u);
    EXPECT_EQ(m_comm.m_applied.parity, kParityEven);

    // Cleared so that the log holds nothing but the closing. Two ClosePort calls must leave one
    // "Close 7", since a second close could hit a handle that was given out again.
    m_comm.m_log.clear();
    m_port.ClosePort();
    m_port.ClosePort();
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(m_comm.m_log, std::vector<std::string>{"Close 7"});
}

TEST_F(SerialPortFake, DeviceNameIsTheFirstFourCharacters)
{
    // Open is made to fail so that each mode string leaves exactly one log line. Text shorter than
    // four characters is used as it is: "COM" asks for "COM", and the empty string asks for an
    // empty name instead of reading past the end.
    m_comm.m_failAt = Step::Open;
    for (const char* mode : {"COM3:9600, N, 8, 1", "COM", ""})
        Open(mode, 1);
    EXPECT_EQ(m_comm.m_log, (std::vector<std::string>{"Open COM3", "Open COM", "Open "}));
    EXPECT_EQ(m_shown.size(), 3u);
}

// The flag word after the handshake step, for flag words left by the device and the
// parser; only fDtrControl, fOutX, fInX and fRtsControl may change.
struct HandshakeCase {
    int code;
    // The flag word the fake's GetState reports. All zeros shows which bits get set and all ones
    // which get cleared, so the two starts together expose a bit touched by mistake.
    uint32_t before;
    uint32_t after;
};

void PrintTo(const HandshakeCase& c, std::ostream* os)
{
    *os << "code " << c.code << " from 0x" << std::hex << c.before;
}

class HandshakeMask : public SerialPortFake, public testing::WithParamInterface<HandshakeCase> {};

TEST_P(HandshakeMask, ChangesOnlyItsFourFields)
{
    const HandshakeCase& c = GetParam();
    m_comm.m_current.flags = c.before;
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1", c.code));
    // Traced from all ones: the parser leaves 0xFFFFDCD1. Code 0 sets fOutX and fInX, adding 0x300
    // for 0xFFFFDFD1. Code 1 moves the RTS field in bits 12 and 13 from 1 to 2, so the digit D
    // becomes E: 0xFFFFECD1. Codes 2, 3 and -1 leave the parser's word unchanged here.
    EXPECT_EQ(m_comm.m_applied.flags, c.after) << std::hex << "code " << c.code;
}

// "9600, N, 8, 1" first clears fParity, CTS/DSR flow and XON/XOFF and sets DTR and RTS
// to enable: from 0 that is 0x1010, from all ones 0xFFFFDCD1. The table works on that.
INSTANTIATE_TEST_SUITE_P(
    Codes, HandshakeMask,
    testing::Values(HandshakeCase{0, 0x00000000u, 0x00001310u},
                    HandshakeCase{1, 0x00000000u, 0x00002010u},
                    HandshakeCase{2, 0x00000000u, 0x00001010u},
                    HandshakeCase{-1, 0x00000000u, 0x00001010u},
                    HandshakeCase{3, 0x00000000u, 0x00001010u},
                    HandshakeCase{0, 0xFFFFFFFFu, 0xFFFFDFD1u},
                    HandshakeCase{1, 0xFFFFFFFFu, 0xFFFFECD1u},
                    HandshakeCase{2, 0xFFFFFFFFu, 0xFFFFDCD1u},
                    HandshakeCase{-1, 0xFFFFFFFFu, 0xFFFFDCD1u}));

TEST_F(SerialPortFake, HardwareHandshakeKeepsTheParsersCtsAndDsrFlow)
{
    using namespace line_flags;
    // The trailing "p" makes the parser turn on CTS and DSR output flow. Handshake 1 then sets RTS
    // to handshake and DTR to plain enable, but must leave those two flow flags alone.
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1, p", 1));
    const LineState& s = m_comm.m_applied;
    EXPECT_TRUE(s.Has(kOutxCtsFlow));
    EXPECT_TRUE(s.Has(kOutxDsrFlow));
    EXPECT_EQ(s.DtrControl(), kLineEnable);
    EXPECT_EQ(s.RtsControl(), kLineHandshake);
    EXPECT_FALSE(s.Has(kOutX) || s.Has(kInX));
}

struct WriteCase {
    const char* name;
    // What successive writes return, as a success flag and the number of bytes taken. Once the
    // script has run out the fake takes everything, which is why the "whole" case needs no entry.
    std::deque<FakeComm::WriteResult> script;
    bool result;
    std::vector<std::string> writes;  // the log lines of the writes made
    std::string sent;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WritePortCase : public SerialPortFake, public testing::WithParamInterface<WriteCase> {};

TEST_P(WritePortCase, ContinuesPartialWritesAndStopsAtTheFirstFailure)
{
    const WriteCase& c = GetParam();
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1", 1));
    m_comm.m_log.clear();
    m_comm.m_writes = c.script;
    // The text is 11 bytes. In "fails_after_part" the first write takes 3, the second offers the
    // other 8 and fails, and WritePort returns false. The unused third entry would add bytes to
    // m_sent if the port tried again after a failure.
    EXPECT_EQ(m_port.WritePort("SPACE 3000\r"), c.result);
    EXPECT_EQ(m_comm.m_log, c.writes);
    EXPECT_EQ(m_comm.m_sent, c.sent);
}

// The name of each case becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WritePortCase,
    testing::Values(
        WriteCase{"whole", {}, true, {"Write 7 11"}, "SPACE 3000\r"},
        WriteCase{"partial", {{true, 3}, {true, 8}}, true, {"Write 7 11", "Write 7 8"}, "SPACE 3000\r"},
        WriteCase{"bytewise_tail", {{true, 9}, {true, 1}, {true, 1}}, true,
                  {"Write 7 11", "Write 7 2", "Write 7 1"}, "SPACE 3000\r"},
        WriteCase{"fails_first", {{false, 0}}, false, {"Write 7 11"}, ""},
        WriteCase{"fails_after_part", {{true, 3}, {false, 0}, {true, 8}}, false,
                  {"Write 7 11", "Write 7 8"}, "SPA"},
        // A line that takes nothing is waited for, at most for the bound, then the rest is
        // dropped instead of going out later, out of its turn.
        WriteCase{"takes_nothing", {{true, 3}, {true, 0}, {true, 8}}, false,
                  {"Write 7 11", "Write 7 8", "WaitWritable 7", "Purge 7"}, "SPA"}),
    [](const testing::TestParamInfo<WriteCase>& param) { return std::string(param.param.name); });

TEST_F(SerialPortFake, EmptyTextSucceedsWithoutWriting)
{
    EXPECT_TRUE(m_port.WritePort(""));  // closed
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1", 1));
    m_comm.m_log.clear();
    // A write that did reach the device would fail by this script, so a true result together with
    // an empty log proves that no call was made.
    m_comm.m_writes = {{false, 0}};
    EXPECT_TRUE(m_port.WritePort(""));
    EXPECT_TRUE(m_comm.m_log.empty());
}

TEST_F(SerialPortFake, AStalledLineIsWaitedForOnceAndThenNotAgainUntilItTakesData)
{
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1", 1));
    m_comm.m_log.clear();
    // One entry per WritePort call below. The first call takes nothing, waits, purges and gives
    // up; the second takes nothing and gives up without waiting; the third takes all 11 bytes,
    // which ends the stalled state.
    m_comm.m_writes = {{true, 0}, {true, 0}, {true, 11}};
    EXPECT_FALSE(m_port.WritePort("MARK 0100\r"));
    EXPECT_EQ(m_port.LastIo().error, ETIMEDOUT);
    EXPECT_LE(m_comm.m_waitedMs, SerialPort::kWriteBoundMs);
    // The lower limit matters too: a port that gave up almost at once would drop text on a line
    // that is merely slow.
    EXPECT_GT(m_comm.m_waitedMs, SerialPort::kWriteBoundMs / 2);
    // Still stalled: the next text is tried once and dropped without a second wait.
    m_comm.m_log.clear();
    EXPECT_FALSE(m_port.WritePort("SPACE 3000\r"));
    EXPECT_EQ(m_comm.m_log, (std::vector<std::string>{"Write 7 11", "Purge 7"}));
    // A line that takes data again is a line like any other.
    EXPECT_TRUE(m_port.WritePort("SPACE 3000\r"));
    EXPECT_EQ(m_port.LastIo().error, 0);
    m_comm.m_log.clear();
    m_comm.m_writes = {{true, 0}};
    // The wait now reports room. The success before it cleared the stall, so the port waits again
    // instead of dropping the text, then offers the same 10 bytes once more.
    m_comm.m_writable = true;
    EXPECT_TRUE(m_port.WritePort("MARK 0100\r"));
    EXPECT_EQ(m_comm.m_log, (std::vector<std::string>{"Write 7 10", "WaitWritable 7", "Write 7 10"}));
}

TEST_F(SerialPortFake, AHangUpWhileReadingClosesThePortAndSaysWhy)
{
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1", 1));
    // The empty second answer plays the hang-up. The text read before it must still reach the
    // caller, although ReadPort returns false.
    m_comm.m_answers = {"MARK 0100\r\ncmd:", ""};
    std::string answer;
    EXPECT_FALSE(m_port.ReadPort(answer, 1 << 20));
    EXPECT_EQ(answer, "MARK 0100\r\ncmd:");
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(m_port.LastIo().error, EIO);
    EXPECT_FALSE(m_port.WritePort("X\r"));
    // The error changes from EIO to EBADF: the first says the line was lost, the second that the
    // port was already closed when the write was asked for.
    EXPECT_EQ(m_port.LastIo().error, EBADF);
}

TEST_F(SerialPortFake, ReadingTakesAtMostWhatItIsAskedFor)
{
    ASSERT_TRUE(Open("COM1:9600, N, 8, 1", 1));
    m_comm.m_answers = {std::string(10000, 'x')};
    std::string answer;
    EXPECT_TRUE(m_port.ReadPort(answer, 6000));
    EXPECT_EQ(answer.size(), 6000u);
    // The limit counts the bytes of one call, not the length of the string, which is appended to:
    // 6000, then the remaining 4000. Getting less than asked for is no hang-up, so the port stays
    // open.
    EXPECT_TRUE(m_port.ReadPort(answer, 6000));
    EXPECT_EQ(answer.size(), 10000u);
    EXPECT_TRUE(m_port.IsOpen());
}

}  // namespace
}  // namespace tarvik
