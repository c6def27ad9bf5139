// Filter switching: the pass band text, the current entry and the two commands, against
// the simulated KAM and, for failures, the scripted comm.

#include "core/filter_switch.h"
#include "tests/support/fake_comm.h"
#include "tests/serial/kam_fixture.h"

namespace tarvik {
namespace {

// The lines straight to the port, one blocking write each, as the link's close sends them.
class PortLines : public LineWriter {
public:
    explicit PortLines(SerialPort& port) : m_port(port) {}
    void WriteLine(const char* text) override { m_port.WritePort(text); }

private:
    SerialPort& m_port;
};

const Presets kDefaults = {{{"&Wide", 100, 3000}, {"&Sync", 1100, 2300}, {"&Narrow", 1500, 2300}}};

class FilterSwitchKam : public test::KamFixture {
protected:
    void SetUp() override
    {
        StartKam();
        ASSERT_TRUE(Open(m_port, "COM1:9600, N, 8, 1", 1));
        m_switch.ApplyPresets(kDefaults);
        m_switch.ApplyRestorePair({.mark = 1600, .space = 1800});
    }

    // Gives entry index (0 to 3) these edges.
    void SetEntry(int index, int32_t low, int32_t high)
    {
        if (index == FilterSwitch::kRestoreEntry) {
            m_switch.ApplyRestorePair({.mark = low, .space = high});
            return;
        }
        Presets presets = m_switch.GetPresets();
        presets[index].lowFreq = low;
        presets[index].highFreq = high;
        m_switch.ApplyPresets(presets);
    }

    // Waits for the lines a selection sent, then gives every byte received so far.
    std::string ReceivedAfter(size_t lines)
    {
        EXPECT_TRUE(m_kam.WaitForLines(lines));
        return m_kam.Received();
    }

    SerialPort m_port{m_comm};
    PortLines m_lines{m_port};
    FilterSwitch m_switch{m_lines};
};

TEST_F(FilterSwitchKam, NothingIsSentBeforeTheFirstSelection)
{
    EXPECT_EQ(m_switch.Target(), SwitchTarget());
    EXPECT_EQ(m_switch.PassBand(), "");
    // A line of our own proves the simulator saw nothing before it.
    ASSERT_TRUE(m_port.WritePort("X\r"));
    EXPECT_EQ(ReceivedAfter(1), "X\r");
}

TEST_F(FilterSwitchKam, EachSelectionSendsMarkThenSpace)
{
    struct {
        int index;
        int32_t low, high;
        const char* bytes;
        const char* passBand;
    } cases[] = {
        {0, 100, 3000, "MARK 0100\rSPACE 3000\r", "0100 - 3000"},
        {0, 100, 3000, "MARK 0100\rSPACE 3000\r", "0100 - 3000"},  // the same button again
        {1, 1100, 2300, "MARK 1100\rSPACE 2300\r", "1100 - 2300"},
        {2, 12000, -50, "MARK 12000\rSPACE -050\r", "12000 - -050"},
        {2, -50, 2300, "MARK -050\rSPACE 2300\r", "-050 - 2300"},  // the minus counts towards the four
        {3, 1600, 1800, "MARK 1600\rSPACE 1800\r", "1600 - 1800"},  // the restore entry
    };
    std::string expected;
    size_t lines = 0;
    for (const auto& c : cases) {
        SetEntry(c.index, c.low, c.high);
        m_switch.SelectFilter(c.index);
        expected += c.bytes;
        lines += 2;
        EXPECT_EQ(ReceivedAfter(lines), expected);
        EXPECT_EQ(m_switch.Target(), c.index == FilterSwitch::kRestoreEntry ? SwitchTarget::ForRestore()
                                                                              : SwitchTarget::ForPreset(c.index));
        EXPECT_EQ(m_switch.PassBand(), c.passBand);
    }
    // The last tones in range were taken; 12000 and -050 got "EH?" each time.
    EXPECT_EQ(m_kam.Mark(), 1600);
    EXPECT_EQ(m_kam.Space(), 1800);
}

TEST_F(FilterSwitchKam, RestoreWithoutEarlierSelection)
{
    m_switch.SelectFilter(FilterSwitch::kRestoreEntry);
    EXPECT_EQ(ReceivedAfter(2), "MARK 1600\rSPACE 1800\r");
    EXPECT_EQ(m_switch.Target(), SwitchTarget::ForRestore());
    EXPECT_EQ(m_switch.PassBand(), "1600 - 1800");
}

TEST_F(FilterSwitchKam, ClosedPortStillSwitchesTheEntry)
{
    m_port.ClosePort();
    m_switch.SelectFilter(1);
    EXPECT_EQ(m_switch.Target(), SwitchTarget::ForPreset(1));
    EXPECT_EQ(m_switch.PassBand(), "1100 - 2300");
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_kam.Received(), "");
}

TEST_F(FilterSwitchKam, NewPresetsLeaveSelectionAndKamAlone)
{
    m_switch.SelectFilter(0);
    ReceivedAfter(2);
    Presets presets = kDefaults;
    presets[0] = {"&Medium", -50, 2000};
    m_switch.ApplyPresets(presets);
    EXPECT_EQ(m_switch.GetPresets(), presets);
    EXPECT_EQ(m_switch.Target(), SwitchTarget::ForPreset(0));
    EXPECT_EQ(m_switch.PassBand(), "0100 - 3000");
    EXPECT_EQ(m_switch.GetRestorePair(), (RestorePair{.mark = 1600, .space = 1800}));
    // Nothing went out: the next line is the first thing after the selection.
    ASSERT_TRUE(m_port.WritePort("X\r"));
    EXPECT_EQ(ReceivedAfter(3), "MARK 0100\rSPACE 3000\rX\r");
}

TEST(FilterSwitchOrder, FailedMarkStillSendsSpace)
{
    test::FakeComm comm;
    SerialPort port(comm);
    ASSERT_TRUE(port.OpenPort("COM1:9600, N, 8, 1", 1).Ok());
    comm.m_log.clear();
    comm.m_writes = {{false, 0}, {true, 11}};
    PortLines lines(port);
    FilterSwitch fs(lines);
    Presets presets;
    presets[1] = {"&Sync", 1100, 2300};
    fs.ApplyPresets(presets);
    fs.SelectFilter(1);
    EXPECT_EQ(comm.m_log, (std::vector<std::string>{"Write 7 10", "Write 7 11"}));
    EXPECT_EQ(comm.m_sent, "SPACE 2300\r");
    EXPECT_EQ(fs.Target(), SwitchTarget::ForPreset(1));
    EXPECT_EQ(fs.PassBand(), "1100 - 2300");
}

}  // namespace
}  // namespace tarvik
