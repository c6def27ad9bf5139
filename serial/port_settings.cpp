#include "serial/port_settings.h"

#include <span>
#include <string_view>

#include "platform/baud_rates.h"

namespace tarvik {

namespace {

constexpr std::string_view kPorts[] = {"COM1:", "COM2:", "COM3:", "COM4:"};
constexpr std::string_view kDataBits[] = {"7", "8"};
constexpr std::string_view kParities[] = {"N", "E", "O", "M", "S"};

// The stored index can be anything a hand-edited profile says; never read past a table.
std::string_view Entry(std::span<const std::string_view> table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[index] : "";
}

}  // namespace

std::string GetModeString(const PortSettings& settings)
{
    std::string mode(Entry(kPorts, settings.port));
    mode.append(Entry(platform::kBaudRates, settings.baudRate)).append(", ");
    mode.append(Entry(kParities, settings.parity)).append(", ");
    mode.append(Entry(kDataBits, settings.dataBits)).append(", 1");
    return mode;
}

}  // namespace tarvik
