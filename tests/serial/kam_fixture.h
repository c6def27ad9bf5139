#pragma once
// A simulated KAM on a real pseudo-terminal, reached as COM1 through the profile's
// "Devices" section, and the termios comm functions over a scratch profile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile.h"
#include "platform/comm_termios.h"
#include "serial/serial_port.h"
#include "tests/support/scratch_config.h"
#include "tools/kamsim/kam_sim.h"

namespace tarvik::test {

struct ShownMessage {
    unsigned id;
    PortError detail;
};

class KamFixture : public testing::Test {
protected:
    KamFixture() : m_link(m_config.PathOf("kam")) {}

    // Starts the simulator and maps COM1 to it; options as for KamSim::Start.
    void StartKam(kamsim::KamSimOptions options = {})
    {
        ASSERT_TRUE(m_kam.Start(m_link, std::move(options))) << m_kam.LastErrno();
        ASSERT_TRUE(m_profile.WriteProfileString(settings::kDevices, "COM1", m_link));
    }

    // A recorder for the port's messages.
    PortMessageFn Recorder()
    {
        return [this](unsigned id, const PortError& detail) { m_shown.push_back({id, detail}); };
    }

    ScratchConfig m_config;
    Profile m_profile{"tarvik.INI"};
    std::string m_link;
    kamsim::KamSim m_kam;
    TermiosComm m_comm{m_profile};
    std::vector<ShownMessage> m_shown;
};

}  // namespace tarvik::test
