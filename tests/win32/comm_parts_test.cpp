// What the comm functions hand the system, apart from any device: the control block built
// from the line-state record, what the system's errors mean for the link, and the ports
// the system lists.

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/comm_error.h"
#include "platform/serial_devices.h"
#include "platform/win32/comm_dcb.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {
namespace {

// The record keeps the control block's flag word bit for bit, so the handshake masks
// mean on Windows exactly what they say. The word is the block's third 32-bit member.
uint32_t FlagWord(const DCB& dcb)
{
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const char*>(&dcb) + 2 * sizeof(DWORD), sizeof word);
    return word;
}

TEST(ControlBlock, EveryFlagLandsOnItsOwnBitAndComesBack)
{
    const char* modes[] = {"COM1:300, N, 7, 1", "COM2:9600, E, 8, 1", "COM3:38400, O, 7, 2",
                           "COM4:19200, M, 8, 1,x", "COM1:1200, S, 8, 1,p"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        LineState state;
        ASSERT_TRUE(BuildLineState(mode, state));
        DCB dcb{};
        win32::ToDcb(state, dcb);
        EXPECT_EQ(FlagWord(dcb), state.flags);
        EXPECT_EQ(dcb.BaudRate, state.baudRate);
        EXPECT_EQ(dcb.ByteSize, state.byteSize);
        EXPECT_EQ(dcb.Parity, state.parity);
        EXPECT_EQ(dcb.StopBits, state.stopBits);
        EXPECT_EQ(win32::FromDcb(dcb), state);
    }
    // Each bit on its own, the two-bit fields at each value.
    for (int bit = 0; bit < 15; ++bit) {
        LineState one;
        one.flags = 1u << bit;
        DCB dcb{};
        win32::ToDcb(one, dcb);
        EXPECT_EQ(FlagWord(dcb), one.flags) << "bit " << bit;
        EXPECT_EQ(win32::FromDcb(dcb).flags, one.flags) << "bit " << bit;
    }
}

TEST(ControlBlock, TheHandshakeFieldsAreTheSystemsOwn)
{
    LineState hardware;
    hardware.SetDtrControl(kLineEnable);
    hardware.SetRtsControl(kLineHandshake);
    DCB dcb{};
    win32::ToDcb(hardware, dcb);
    EXPECT_EQ(dcb.fDtrControl, DWORD{DTR_CONTROL_ENABLE});
    EXPECT_EQ(dcb.fRtsControl, DWORD{RTS_CONTROL_HANDSHAKE});
    EXPECT_FALSE(dcb.fOutX);
    EXPECT_FALSE(dcb.fInX);

    LineState xonXoff;
    xonXoff.Set(line_flags::kOutX, true);
    xonXoff.Set(line_flags::kInX, true);
    xonXoff.SetRtsControl(kLineToggle);
    dcb.XonChar = 0x11;  // what the record does not hold stays the driver's
    win32::ToDcb(xonXoff, dcb);
    EXPECT_TRUE(dcb.fOutX);
    EXPECT_TRUE(dcb.fInX);
    EXPECT_EQ(dcb.fRtsControl, DWORD{RTS_CONTROL_TOGGLE});
    EXPECT_EQ(dcb.XonChar, 0x11);
}

// The system's errors mean for the link what the same trouble means on Linux.
TEST(SystemErrors, MeanWhatTheirErrnoMeans)
{
    struct Case {
        PortStep step;
        DWORD error;
        LinkProblem problem;
    };
    const Case cases[] = {
        {PortStep::Open, ERROR_FILE_NOT_FOUND, LinkProblem::NoDevice},
        {PortStep::Open, ERROR_PATH_NOT_FOUND, LinkProblem::NoDevice},
        {PortStep::Open, ERROR_SHARING_VIOLATION, LinkProblem::Busy},
        {PortStep::Open, ERROR_ACCESS_DENIED, LinkProblem::PermissionDenied},
        {PortStep::GetState, ERROR_INVALID_FUNCTION, LinkProblem::NotSerial},
        {PortStep::Write, ERROR_GEN_FAILURE, LinkProblem::HungUp},
        {PortStep::Write, ERROR_DEVICE_NOT_CONNECTED, LinkProblem::HungUp},
        {PortStep::Write, ERROR_OPERATION_ABORTED, LinkProblem::HungUp},
        {PortStep::Write, WAIT_TIMEOUT, LinkProblem::NotAcceptingData},
        {PortStep::Read, ERROR_BAD_COMMAND, LinkProblem::HungUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProblemOf(c.step, win32::ErrnoOf(c.error)), c.problem) << "error " << c.error;
    // A port that another program holds is refused as access denied.
    EXPECT_EQ(ProblemOf(PortStep::Open, win32::OpenErrnoOf(ERROR_ACCESS_DENIED)), LinkProblem::Busy);
    EXPECT_EQ(ProblemOf(PortStep::Open, win32::OpenErrnoOf(ERROR_FILE_NOT_FOUND)), LinkProblem::NoDevice);
    EXPECT_EQ(win32::ErrnoOf(ERROR_DISK_FULL), ENOSPC);
    EXPECT_EQ(win32::ErrnoOf(ERROR_FILENAME_EXCED_RANGE), ENAMETOOLONG);
    EXPECT_EQ(win32::ErrnoOf(ERROR_SUCCESS), 0);
}

// Wine's port table maps COM1 and COM12 for these tests (tests/win32/wine_session.sh).
TEST(SerialDevices, TheSystemsPortsAreListedInTheirNumbersOrder)
{
    const std::vector<SerialDevice> devices = ListSerialDevices();
    std::vector<std::string> paths;
    for (const SerialDevice& d : devices) {
        paths.push_back(d.path);
        EXPECT_EQ(d.devNode, "\\\\.\\" + d.path);
        EXPECT_FALSE(d.description.empty()) << d.path;
    }
    const auto com1 = std::find(paths.begin(), paths.end(), "COM1");
    const auto com12 = std::find(paths.begin(), paths.end(), "COM12");
    ASSERT_NE(com1, paths.end()) << testing::PrintToString(paths);
    ASSERT_NE(com12, paths.end()) << testing::PrintToString(paths);
    EXPECT_LT(com1, com12);
}

}  // namespace
}  // namespace tarvik::platform
