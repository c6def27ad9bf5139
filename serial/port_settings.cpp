#include "serial/port_settings.h"

#include <span>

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

std::string GetModeString(const PortSettings& settings)
{
    std::string mode = Entry(kPorts, settings.port);
    mode.append(Entry(kBaudRates, settings.baudRate)).append(", ");
    mode.append(Entry(kParities, settings.parity)).append(", ");
    mode.append(Entry(kDataBits, settings.dataBits)).append(", 1");
    return mode;
}

}  // namespace tarvik
