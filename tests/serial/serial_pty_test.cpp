// The port over the termios comm functions on a real pseudo-terminal: settings that
// reach the terminal, exclusive use, device names, and a device that hangs up.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/comm_devices.h"
#include "tests/platform/child_process.h"
#include "tests/serial/kam_fixture.h"
#include "tests/support/case_name.h"

namespace tarvik {
namespace {

using namespace platform;

using test::KamFixture;

struct TerminalCase {
    const char* mode;
    int handshake;
    speed_t speed;
    // Odd is PARODD, mark is PARODD with CMSPAR, and space is CMSPAR alone. Even and none are both
    // 0, as neither of these two bits tells them apart.
    tcflag_t parity;  // of PARODD | CMSPAR
    bool twoStop;
    bool ctsFlow;
    bool xonXoff;
};

void PrintTo(const TerminalCase& c, std::ostream* os)
{
    *os << '"' << c.mode << "\" handshake " << c.handshake;
}

class TerminalSettings : public KamFixture, public testing::WithParamInterface<TerminalCase> {};

// Opens the port through the whole path from mode string to terminal, then reads the settings back
// through the simulator, so the check rests on what the terminal holds and not on what the port
// believes it set.
TEST_P(TerminalSettings, AreWhatTheModeAndHandshakeAsk)
{
    const TerminalCase& c = GetParam();
    StartKam();
    SerialPort port(m_comm);
    ASSERT_TRUE(Open(port, c.mode, c.handshake)) << c.mode;
    termios tio{};
    ASSERT_TRUE(m_kam.GetTerminalSettings(tio));
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
    // A pseudo-terminal pins eight data bits without parity; the rest of the framing
    // it keeps (the full mapping is checked without a device).
    EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR), c.parity);
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStop);
    // "Hardware" alone must not gate output on CTS: a cable without it would hang writes.
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.ctsFlow);
    // Handshake 0 turns both directions on without an "x" in the mode. With an "x", code 2 turns
    // them off again, while the unknown code -1 leaves the parser's choice standing.
    EXPECT_EQ((tio.c_iflag & IXON) != 0, c.xonXoff);
    EXPECT_EQ((tio.c_iflag & IXOFF) != 0, c.xonXoff);
    // Raw: nothing translated on the way out or in, reads return at once.
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    // Lines to and from the KAM end in a carriage return, which ICRNL would turn into a newline
    // and IGNCR would drop.
    EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    // ICANON would hold input back until a line is complete, ECHO would send the KAM's own output
    // back to it, and ISIG would turn some control characters into signals.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // CLOCAL makes the terminal ignore the modem status lines, so a cable without carrier detect
    // does not count as a hang-up.
    EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
    EXPECT_TRUE(m_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TerminalSettings,
    testing::Values(
        TerminalCase{"COM1:9600, N, 8, 1", 1, B9600, 0, false, false, false},
        TerminalCase{"COM1:1200, E, 7, 1", 0, B1200, 0, false, false, true},
        TerminalCase{"COM1:38400, M, 8, 1", 2, B38400, PARODD | CMSPAR, false, false, false},
        TerminalCase{"COM1:300, S, 7, 1", 2, B300, CMSPAR, false, false, false},
        TerminalCase{"COM1:2400, O, 8, 2, p", 1, B2400, PARODD, true, true, false},
        TerminalCase{"COM1:4800, N, 8, 1, x", -1, B4800, 0, false, false, true},
        TerminalCase{"COM1:19200, N, 8, 1, x", 2, B19200, 0, false, false, false}),
    [](const testing::TestParamInfo<TerminalCase>& p) { return test::CaseName(p.index, p.param.mode); });

TEST_F(KamFixture, SettingsTheTerminalCannotTakeGiveMessage34)
{
    StartKam();
    SerialPort port(m_comm);
    // Both strings get through the parser, as the SetState step below shows. The terminal layer
    // then refuses them: 12345 is no termios speed, and termios has no setting for one and a half
    // stop bits.
    for (const char* mode : {"COM1:12345, N, 8, 1", "COM1:9600, N, 5, 1.5"}) {
        EXPECT_FALSE(Open(port, mode, 1)) << mode;
        EXPECT_FALSE(port.IsOpen());
    }
    ASSERT_EQ(m_shown.size(), 2u);
    for (const auto& shown : m_shown) {
        EXPECT_EQ(shown.step, PortStep::SetState);
        // The record names the path COM1 is mapped to, not the port name, so a user can see which
        // device was tried.
        EXPECT_EQ(shown.detail.device, m_link);
        EXPECT_EQ(shown.detail.error, EINVAL);
    }
    // Closed again properly: the next opening gets the terminal.
    EXPECT_TRUE(Open(port, "COM1:9600, N, 8, 1", 1));
}

TEST_F(KamFixture, SecondOpeningOfAHeldPortIsRefused)
{
    StartKam();
    SerialPort first(m_comm);
    SerialPort second(m_comm);
    ASSERT_TRUE(Open(first, "COM1:9600, N, 8, 1", 1));
    // Two ports in one process must exclude each other just as two programs do. The refused
    // attempt must also leave the first port working, which the write below checks.
    EXPECT_FALSE(Open(second, "COM1:9600, N, 8, 1", 1));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].step, PortStep::Open);
    EXPECT_EQ(m_shown[0].detail.device, m_link);
    EXPECT_EQ(m_shown[0].detail.problem, LinkProblem::Busy);
    EXPECT_TRUE(first.WritePort("MARK 0100\r"));
    // Opening purges what the terminal still holds, so let the line arrive first.
    ASSERT_TRUE(m_kam.WaitForLines(1));

    first.ClosePort();
    EXPECT_TRUE(Open(second, "COM1:9600, N, 8, 1", 1));
    EXPECT_TRUE(second.WritePort("SPACE 3000\r"));
    ASSERT_TRUE(m_kam.WaitForLines(2));
    EXPECT_EQ(m_kam.Lines(), (std::vector<std::string>{"MARK 0100", "SPACE 3000"}));
}

TEST_F(KamFixture, PortLockedByAnotherProcessIsRefused)
{
    StartKam();
    // The child reports over held whether it has the lock, and the parent lets it go over release.
    // Blocking reads on both pipes replace sleeps, so the order of events does not depend on
    // timing.
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program that locks the port the same way, then waits to be let go.
        int fd = open(m_link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        char c = (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
        // The read keeps the child alive, and with it the lock, until the parent writes a byte.
        // The child leaves by _exit, which runs neither exit handlers nor the destructors of the
        // fixture it shares a copy of.
        if (write(held[1], &c, 1) != 1 || read(release[0], &c, 1) < 0)
            _exit(2);
        _exit(0);
    }
    char c = 0;
    // Waits until the child has tried the lock. Without this the parent could open the port first
    // and the refusal would not be tested.
    ASSERT_EQ(read(held[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    SerialPort port(m_comm);
    EXPECT_FALSE(Open(port, "COM1:9600, N, 8, 1", 1));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].step, PortStep::Open);
    EXPECT_EQ(m_shown[0].detail.problem, LinkProblem::Busy);

    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    // The kernel drops the lock when the child's descriptor closes at its exit, so the child must
    // be reaped before the port is opened again, or that opening could still find it busy.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Open(port, "COM1:9600, N, 8, 1", 1));
    for (int fd : {held[0], held[1], release[0], release[1]})
        close(fd);
}

TEST_F(KamFixture, DeviceThatHangsUpMakesWritesFail)
{
    StartKam({.hangupAfter = 1, .onLine = {}, .onHangup = {}});
    SerialPort port(m_comm);
    ASSERT_TRUE(Open(port, "COM1:9600, N, 8, 1", 1));
    EXPECT_TRUE(port.WritePort("MARK 0100\r"));
    // The hang-up comes after the first line but at a time of its own. A write made before it
    // could still be accepted by the terminal and return true.
    ASSERT_TRUE(m_kam.WaitForHangUp());
    EXPECT_EQ(m_kam.Lines(), std::vector<std::string>{"MARK 0100"});
    EXPECT_FALSE(port.WritePort("SPACE 3000\r"));
    // Repeated because the failure must last: the first failed write must not leave the port in a
    // state where the next one seems to succeed.
    EXPECT_FALSE(port.WritePort("SPACE 3000\r"));
    port.ClosePort();
    // The device is gone; opening it again is reported, not attempted on a stale name.
    EXPECT_FALSE(Open(port, "COM1:9600, N, 8, 1", 1));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].detail.problem, LinkProblem::NoDevice);
}

TEST_F(KamFixture, DevicesSectionMapsPortNames)
{
    // These cases compare strings and open nothing, so the adapter need not exist. The lower-case
    // "com2" finds this entry although the map is case-sensitive, so the name is put in upper case
    // before the lookup.
    m_devices["COM2"] = ("/dev/serial/by-id/usb-Adapter-if00");
    // An empty mapping counts as none, so COM3 falls back to its default. Defaults run from COM1
    // to COM4 with the number one lower, COM3 giving /dev/ttyS2; other names resolve to an empty
    // path.
    m_devices["COM3"] = ("");
    struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"COM1", "/dev/ttyS0"}, {"com2", "/dev/serial/by-id/usb-Adapter-if00"},
        {"COM3", "/dev/ttyS2"}, {"Com4", "/dev/ttyS3"},
        {"COM5", ""},           {"COM0", ""},
        {"LPT1", ""},           {"COM", ""},
        {"COM1:", ""},          {"/dev/ttyS0", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveCommDevice(c.name, Mapping()), c.path) << c.name;
}

TEST_F(KamFixture, OpenSaysWhyItFailed)
{
    StartKam();
    const std::string plainFile = m_config.PathOf("not-a-tty");
    // This file exists and can be opened but is no terminal, which has to be told apart from a
    // missing device.
    m_config.WriteFile("not-a-tty", "x");
    const std::string chained = m_config.PathOf("by-id-link");
    ASSERT_EQ(symlink(m_link.c_str(), chained.c_str()), 0);
    m_devices["COM2"] = (plainFile);
    m_devices["COM3"] = (m_config.PathOf("missing"));
    m_devices["COM4"] = (chained);

    struct {
        const char* name;
        std::string device;
        LinkProblem fault;
    } cases[] = {
        {"COM2", plainFile, LinkProblem::NotSerial},
        {"COM3", m_config.PathOf("missing"), LinkProblem::NoDevice},
        {"LPT1", "LPT1", LinkProblem::NoDevice},
    };
    for (const auto& c : cases) {
        // Calls the comm functions without a SerialPort in between, so LastError is read straight
        // after the failure. LPT1 resolves to no path, and the name itself is then reported as the
        // device.
        EXPECT_EQ(m_comm.Open(c.name), kInvalidComm) << c.name;
        EXPECT_EQ(m_comm.LastError().device, c.device);
        EXPECT_EQ(ProblemOf(PortStep::Open, m_comm.LastError().error), c.fault) << c.name;
    }
    // A link to a link (as /dev/serial/by-id gives) reaches the terminal.
    CommHandle h = m_comm.Open("COM4");
    ASSERT_NE(h, kInvalidComm);
    // No SerialPort owns this handle, so the test has to close it itself.
    EXPECT_TRUE(m_comm.Close(h));
}

TEST_F(KamFixture, UnreadablePortIsPermissionDenied)
{
    if (const std::string why = test::WhyNoUnprivilegedUser(); !why.empty())
        GTEST_SKIP() << why;
    m_config.WriteFile("locked", "");
    chmod(m_config.PathOf("locked").c_str(), 0);
    m_devices["COM2"] = (m_config.PathOf("locked"));
    // As a user, whom permissions hold: root reads every file.
    ASSERT_TRUE(test::HandOver(m_config.Dir()));
    const int code = test::RunUnprivileged([&] {
        if (m_comm.Open("COM2") != kInvalidComm)
            return 1;
        return ProblemOf(PortStep::Open, m_comm.LastError().error) == LinkProblem::PermissionDenied ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: opened, 2: failed for another reason";
}

}  // namespace
}  // namespace tarvik
