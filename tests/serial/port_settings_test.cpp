// The mode string built from the five port settings, and what an index outside its table
// does to the opening of the port.

#include "serial/port_settings.h"
#include "tests/serial/kam_fixture.h"

namespace tarvik {
namespace {

using test::KamFixture;

TEST(PortSettingsMode, IndexesPickTheirTableEntries)
{
    struct {
        PortSettings settings;
        const char* mode;
    } cases[] = {
        {{0, 5, 1, 0, 1}, "COM1:9600, N, 8, 1"},  {{1, 2, 0, 1, 0}, "COM2:1200, E, 7, 1"},
        {{0, 7, 1, 0, 1}, "COM1:38400, N, 8, 1"}, {{0, 6, 1, 0, 1}, "COM1:19200, N, 8, 1"},
        {{2, 0, 1, 3, 1}, "COM3:300, M, 8, 1"},   {{3, 1, 1, 4, 1}, "COM4:600, S, 8, 1"},
        {{0, 4, 0, 2, 1}, "COM1:4800, O, 7, 1"},  {{1, 3, 1, 0, 2}, "COM2:2400, N, 8, 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetModeString(c.settings), c.mode);
}

// A hand-edited profile can hold any index. None is read past its table: the field is
// left empty, which the parser refuses; a port index names no device at all.
TEST_F(KamFixture, IndexOutsideItsTableCannotOpenThePort)
{
    StartKam();
    struct {
        PortSettings settings;
        const char* mode;
        PortStep step;
    } cases[] = {
        {{0, -1, 1, 0, 1}, "COM1:, N, 8, 1", PortStep::BuildState},
        {{0, 8, 1, 0, 1}, "COM1:, N, 8, 1", PortStep::BuildState},
        {{0, 5, 2, 0, 1}, "COM1:9600, N, , 1", PortStep::BuildState},
        {{0, 5, -1, 0, 1}, "COM1:9600, N, , 1", PortStep::BuildState},
        {{0, 5, 1, 5, 1}, "COM1:9600, , 8, 1", PortStep::BuildState},
        {{0, 5, 1, -2147483647 - 1, 1}, "COM1:9600, , 8, 1", PortStep::BuildState},
        {{4, 5, 1, 0, 1}, "9600, N, 8, 1", PortStep::Open},
        {{-1, 5, 1, 0, 1}, "9600, N, 8, 1", PortStep::Open},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetModeString(c.settings), c.mode);
        SerialPort port(m_comm);
        const OpenResult result = port.OpenPort(c.settings);
        EXPECT_EQ(result.failedStep, c.step) << c.mode;
        EXPECT_FALSE(port.IsOpen());
    }
    // The same settings with every index in its table reach the KAM.
    SerialPort port(m_comm);
    EXPECT_TRUE(port.OpenPort(PortSettings{0, 5, 1, 0, 1}).Ok());
}

}  // namespace
}  // namespace tarvik
