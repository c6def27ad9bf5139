#include "serial/port_settings.h"

#include <span>

#include "core/profile.h"

namespace tarvik {

namespace {

constexpr const char* kPorts[] = {"COM1:", "COM2:", "COM3:", "COM4:"};
constexpr const char* kBaudRates[] = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
constexpr const char* kDataBits[] = {"7", "8"};
constexpr const char* kParities[] = {"N", "E", "O", "M", "S"};

// The stored index can be anything a hand-edited profile says; never read past a table.
const char* Entry(std::span<const char* const> table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[index] : "";
}

}  // namespace

PortSettings::PortSettings(Profile& profile) : m_profile(profile)
{
    LoadSettings();
}

void PortSettings::LoadSettings()
{
    m_nPort = m_profile.Get(settings::kPort);
    m_nBaudRate = m_profile.Get(settings::kBaudRate);
    m_nDataBits = m_profile.Get(settings::kDataBits);
    m_nParity = m_profile.Get(settings::kParity);
    m_nHandshake = m_profile.Get(settings::kHandshake);
}

void PortSettings::SaveSettings()
{
    m_profile.Put(settings::kPort, m_nPort);
    m_profile.Put(settings::kBaudRate, m_nBaudRate);
    m_profile.Put(settings::kDataBits, m_nDataBits);
    m_profile.Put(settings::kParity, m_nParity);
    m_profile.Put(settings::kHandshake, m_nHandshake);
}

std::string PortSettings::GetModeString()
{
    LoadSettings();
    std::string mode = Entry(kPorts, m_nPort);
    mode.append(Entry(kBaudRates, m_nBaudRate)).append(", ");
    mode.append(Entry(kParities, m_nParity)).append(", ");
    mode.append(Entry(kDataBits, m_nDataBits)).append(", 1");
    return mode;
}

}  // namespace tarvik
