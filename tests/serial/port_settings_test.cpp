// The five port settings in the profile and the mode string built from them.

#include "res/resource_ids.h"
#include "serial/port_settings.h"
#include "tests/serial/kam_fixture.h"

namespace tarvik {
namespace {

using test::KamFixture;

class PortSettingsTest : public KamFixture {
protected:
    void Store(int port, int baud, int data, int parity)
    {
        m_profile.Put(settings::kPort, port);
        m_profile.Put(settings::kBaudRate, baud);
        m_profile.Put(settings::kDataBits, data);
        m_profile.Put(settings::kParity, parity);
    }
};

TEST_F(PortSettingsTest, DefaultsWithoutAProfile)
{
    PortSettings s(m_profile);
    EXPECT_EQ(s.m_nPort, 0);
    EXPECT_EQ(s.m_nBaudRate, 5);
    EXPECT_EQ(s.m_nDataBits, 1);
    EXPECT_EQ(s.m_nParity, 0);
    EXPECT_EQ(s.m_nHandshake, 1);
    EXPECT_EQ(s.GetModeString(), "COM1:9600, N, 8, 1");
    EXPECT_EQ(s.GetHandshake(), 1);
    EXPECT_FALSE(m_config.Exists("tarvik/tarvik.INI"));
}

TEST_F(PortSettingsTest, StoredIndexesPickTheirTableEntries)
{
    struct {
        int port, baud, data, parity;
        const char* mode;
    } cases[] = {
        {1, 2, 0, 1, "COM2:1200, E, 7, 1"},  {0, 7, 1, 0, "COM1:38400, N, 8, 1"},
        {0, 6, 1, 0, "COM1:19200, N, 8, 1"}, {2, 0, 1, 3, "COM3:300, M, 8, 1"},
        {3, 1, 1, 4, "COM4:600, S, 8, 1"},   {0, 4, 0, 2, "COM1:4800, O, 7, 1"},
        {1, 3, 1, 0, "COM2:2400, N, 8, 1"},
    };
    for (const auto& c : cases) {
        Store(c.port, c.baud, c.data, c.parity);
        PortSettings s(m_profile);
        EXPECT_EQ(s.GetModeString(), c.mode);
    }
}

TEST_F(PortSettingsTest, ModeStringReloadsButHandshakeDoesNot)
{
    Store(1, 2, 0, 1);
    PortSettings s(m_profile);
    s.m_nBaudRate = 0;
    s.m_nHandshake = 0;
    EXPECT_EQ(s.GetHandshake(), 0);
    EXPECT_EQ(s.GetModeString(), "COM2:1200, E, 7, 1");
    EXPECT_EQ(s.m_nBaudRate, 2);
    EXPECT_EQ(s.m_nHandshake, 1);
}

TEST_F(PortSettingsTest, SavesTheFiveKeysInOrder)
{
    PortSettings s(m_profile);
    s.m_nPort = 3;
    s.m_nBaudRate = 7;
    s.m_nDataBits = 0;
    s.m_nParity = 4;
    s.m_nHandshake = -1;
    s.SaveSettings();
    const std::string text = m_config.ReadFile("tarvik/tarvik.INI");
    size_t at = 0;
    for (const char* line : {"[Serial]", "Port=3", "BaudRate=7", "DataBits=0", "Parity=4", "Handshake=-1"}) {
        size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << text;
        at = found;
    }
    PortSettings again(m_profile);
    EXPECT_EQ(again.GetModeString(), "COM4:38400, S, 7, 1");
    EXPECT_EQ(again.GetHandshake(), -1);
}

// A hand-edited profile can hold any index. None is read past its table: the field is
// left empty, which the parser refuses; a port index names no device at all.
TEST_F(PortSettingsTest, IndexOutsideItsTableCannotOpenThePort)
{
    StartKam();
    struct {
        int port, baud, data, parity;
        const char* mode;
        unsigned message;
    } cases[] = {
        {0, -1, 1, 0, "COM1:, N, 8, 1", res::IDS_PORT_BUILD_FAILED},
        {0, 8, 1, 0, "COM1:, N, 8, 1", res::IDS_PORT_BUILD_FAILED},
        {0, 5, 2, 0, "COM1:9600, N, , 1", res::IDS_PORT_BUILD_FAILED},
        {0, 5, -1, 0, "COM1:9600, N, , 1", res::IDS_PORT_BUILD_FAILED},
        {0, 5, 1, 5, "COM1:9600, , 8, 1", res::IDS_PORT_BUILD_FAILED},
        {0, 5, 1, -2147483647 - 1, "COM1:9600, , 8, 1", res::IDS_PORT_BUILD_FAILED},
        {4, 5, 1, 0, "9600, N, 8, 1", res::IDS_PORT_OPEN_FAILED},
        {-1, 5, 1, 0, "9600, N, 8, 1", res::IDS_PORT_OPEN_FAILED},
    };
    for (const auto& c : cases) {
        Store(c.port, c.baud, c.data, c.parity);
        PortSettings s(m_profile);
        const std::string mode = s.GetModeString();
        EXPECT_EQ(mode, c.mode);
        SerialPort port(m_comm, Recorder());
        m_shown.clear();
        EXPECT_FALSE(port.OpenPort(mode, s.GetHandshake())) << mode;
        ASSERT_EQ(m_shown.size(), 1u) << mode;
        EXPECT_EQ(m_shown[0].id, c.message) << mode;
        EXPECT_FALSE(port.IsOpen());
    }
}

}  // namespace
}  // namespace tarvik
