// The Windows comm functions against the simulated KAM, which Wine's port table maps as
// COM1 and COM12 (run_kam.sh starts it as each suite needs it). Wine is not Windows: it
// keeps no exclusive opens, and a pseudo-terminal keeps no parity or data bits, so those
// are checked against the control block the backend builds (comm_parts_test.cpp).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/win32/comm_win32.h"
#include "serial/serial_port.h"

namespace tarvik {
namespace {

using namespace platform;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The port names as the system has them, without the user's mapping.
DeviceResolver SystemPorts()
{
    return [](std::string_view name) { return std::string(name); };
}

// What the KAM sends within wait, read without blocking until it holds want.
std::string AnswerHolding(SerialPort& port, std::string_view want, std::chrono::milliseconds wait = 3s)
{
    std::string answer;
    const auto deadline = Clock::now() + wait;
    while (answer.find(want) == std::string::npos && Clock::now() < deadline) {
        if (!port.ReadPort(answer, 4096))
            break;
        std::this_thread::sleep_for(10ms);
    }
    return answer;
}

class KamLine : public testing::Test {
protected:
    Win32Comm m_comm{SystemPorts()};
    SerialPort m_port{m_comm};
};

TEST_F(KamLine, OpensAndTheLineSettingsReadBack)
{
    struct Case {
        const char* mode;
        int handshake;
        uint32_t baud;
        bool xonXoff;
    };
    // RTS as receive handshake reads back as raised under Wine on a pseudo-terminal: it
    // is checked in the control block (comm_parts_test.cpp).
    const Case cases[] = {
        {"COM1:9600, N, 8, 1", 1, 9600, false},
        {"COM1:300, N, 8, 1", 2, 300, false},
        {"COM1:38400, N, 8, 1", 0, 38400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const OpenResult opened = m_port.OpenPort(c.mode, c.handshake);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ(m_port.Device(), "COM1");
        LineState back;
        ASSERT_TRUE(m_comm.GetState(m_port.Handle(), back));
        EXPECT_EQ(back.baudRate, c.baud);
        EXPECT_EQ(back.stopBits, kOneStopBit);
        EXPECT_EQ(back.DtrControl(), kLineEnable);
        EXPECT_EQ(back.Has(line_flags::kOutX), c.xonXoff);
        EXPECT_EQ(back.Has(line_flags::kInX), c.xonXoff);
        m_port.ClosePort();
    }
}

TEST_F(KamLine, WritesAndReadsTheEchoWithoutWaiting)
{
    ASSERT_TRUE(m_port.OpenPort("COM1:9600, N, 8, 1", 2).Ok());
    ASSERT_TRUE(m_port.WritePort("MARK 1100\r"));
    ASSERT_TRUE(m_port.WritePort("SPACE 2300\r"));
    const std::string answer = AnswerHolding(m_port, "SPACE 2300\r\n");
    EXPECT_NE(answer.find("MARK 1100\r\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("SPACE 2300\r\n"), std::string::npos) << answer;
    // Nothing more to come: a read returns at once with nothing.
    const auto start = Clock::now();
    std::string more;
    EXPECT_TRUE(m_port.ReadPort(more, 4096));
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST_F(KamLine, PortsAboveNineOpenThroughTheDeviceNamespace)
{
    Win32Comm comm([](std::string_view) { return std::string("COM12"); });
    SerialPort port(comm);
    const OpenResult opened = port.OpenPort("COM1:9600, N, 8, 1", 2);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_EQ(port.Device(), "COM12");
    ASSERT_TRUE(port.WritePort("MARK 1500\r"));
    EXPECT_NE(AnswerHolding(port, "MARK 1500\r\n").find("MARK 1500\r\n"), std::string::npos);
}

TEST_F(KamLine, APortThatIsNotThereSaysSo)
{
    Win32Comm comm([](std::string_view) { return std::string("COM250"); });
    SerialPort port(comm);
    const OpenResult opened = port.OpenPort("COM1:9600, N, 8, 1", 1);
    EXPECT_EQ(opened.failedStep, PortStep::Open);
    EXPECT_EQ(opened.problem, LinkProblem::NoDevice) << opened.error;
    EXPECT_EQ(opened.device, "COM250");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.WritePort("MARK 1100\r"));
}

TEST_F(KamLine, ASecondOpeningOfAHeldPortIsRefused)
{
    ASSERT_TRUE(m_port.OpenPort("COM1:9600, N, 8, 1", 1).Ok());
    Win32Comm other(SystemPorts());
    SerialPort second(other);
    const OpenResult opened = second.OpenPort("COM1:9600, N, 8, 1", 1);
    if (opened.Ok())
        GTEST_SKIP() << "Wine does not keep a COM port to the one handle that opened it";
    EXPECT_EQ(opened.problem, LinkProblem::Busy) << opened.error;
}

// The KAM stops reading after its first line: the line fills and stalls.
TEST(KamStall, AWriteGivesUpAfterItsBoundAndTheNextAtOnce)
{
    Win32Comm comm(SystemPorts());
    SerialPort port(comm);
    ASSERT_TRUE(port.OpenPort("COM1:9600, N, 8, 1", 2).Ok());
    ASSERT_TRUE(port.WritePort("MARK 1100\r"));
    AnswerHolding(port, "MARK 1100\r\n");
    const std::string flood(256 * 1024, 'x');
    bool stalled = false;
    auto start = Clock::now();
    auto took = Clock::duration{};
    // The terminal's buffers take the first writes; one of them finds the line full.
    for (int i = 0; i < 20 && !stalled; ++i) {
        start = Clock::now();
        stalled = !port.WritePort(flood.c_str());
        took = Clock::now() - start;
    }
    ASSERT_TRUE(stalled);
    EXPECT_EQ(port.LastIo().problem, LinkProblem::NotAcceptingData) << port.LastIo().error;
    EXPECT_GE(took, std::chrono::milliseconds(SerialPort::kWriteBoundMs - 100));
    // While it stays stalled no caller waits again.
    start = Clock::now();
    EXPECT_FALSE(port.WritePort(flood.c_str()));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SerialPort::kWriteBoundMs / 2));
    start = Clock::now();
    port.ClosePort();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SerialPort::kWriteBoundMs / 2));
}

// The KAM hangs up after its first line and comes back on the same port a moment later.
TEST(KamGone, ADevicePulledWhileInUseFailsAndOpensAgainWhenBack)
{
    Win32Comm comm(SystemPorts());
    SerialPort port(comm);
    ASSERT_TRUE(port.OpenPort("COM1:9600, N, 8, 1", 2).Ok());
    ASSERT_TRUE(port.WritePort("MARK 1100\r"));
    // Reads or writes find it gone.
    std::string answer;
    const auto deadline = Clock::now() + 5s;
    bool gone = false;
    while (!gone && Clock::now() < deadline) {
        gone = !port.ReadPort(answer, 4096) || !port.WritePort("SPACE 2300\r");
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(gone);
    EXPECT_EQ(port.LastIo().problem, LinkProblem::HungUp) << port.LastIo().error;
    port.ClosePort();

    OpenResult opened;
    for (const auto until = Clock::now() + 10s; Clock::now() < until; std::this_thread::sleep_for(100ms)) {
        opened = port.OpenPort("COM1:9600, N, 8, 1", 2);
        if (opened.Ok())
            break;
        EXPECT_EQ(opened.problem, LinkProblem::NoDevice) << opened.error;
    }
    ASSERT_TRUE(opened.Ok()) << opened.error;
    ASSERT_TRUE(port.WritePort("MARK 1500\r"));
    EXPECT_NE(AnswerHolding(port, "MARK 1500\r\n").find("MARK 1500\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tarvik
