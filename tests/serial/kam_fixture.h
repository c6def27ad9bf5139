#pragma once
// A simulated KAM on a real pseudo-terminal, reached as COM1 through a device mapping, and
// the termios comm functions over that mapping.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/comm_devices.h"
#include "platform/posix/comm_termios.h"
#include "serial/serial_port.h"
#include "tests/support/scratch_config.h"
#include "tools/kamsim/kam_sim.h"

namespace tarvik::test {

using namespace platform;

struct ShownMessage {
    PortStep step;
    PortResult detail;
};

class KamFixture : public testing::Test {
protected:
    KamFixture() : m_link(m_config.PathOf("kam")) {}

    // Starts the simulator and maps COM1 to it; options as for KamSim::Start.
    void StartKam(kamsim::KamSimOptions options = {})
    {
        ASSERT_TRUE(m_kam.Start(m_link, std::move(options))) << m_kam.LastErrno();
        m_devices["COM1"] = m_link;
    }

    // The user's mapping of port names, as the profile's "Devices" section gives it.
    DeviceMapping Mapping()
    {
        return [this](std::string_view name) {
            auto it = m_devices.find(name);
            return it == m_devices.end() ? std::string() : it->second;
        };
    }

    // Opens port, recording a failure; true when it opened.
    bool Open(SerialPort& port, std::string_view mode, int handshake)
    {
        const OpenResult result = port.OpenPort(mode, handshake);
        if (!result.Ok())
            m_shown.push_back({result.failedStep, result});
        return result.Ok();
    }

    ScratchConfig m_config;
    std::map<std::string, std::string, std::less<>> m_devices;
    std::string m_link;
    kamsim::KamSim m_kam;
    TermiosComm m_comm{[this](std::string_view name) { return ResolveCommDevice(name, Mapping()); }};
    std::vector<ShownMessage> m_shown;
};

}  // namespace tarvik::test
