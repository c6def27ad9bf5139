#pragma once
// The serial devices present on this machine, each with the path worth storing and a text a
// person recognises their adapter by, found without opening any device to ask. Each platform
// implements ListSerialDevices; on Linux it asks udev, whose names the helpers below read.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::platform {

struct SerialDevice {
    std::string path;         // what to store: the /dev/serial/by-id/... link when one exists, else devNode
    std::string devNode;      // /dev/ttyUSB0
    std::string description;  // maker, model and serial number where known, e.g.
                              // "FTDI FT232R USB UART (A1234567)"; the node name when nothing is known

    bool operator==(const SerialDevice&) const = default;
};

// Test hook: when this environment variable names a directory, ListSerialDevices lists the
// symbolic links in it instead of asking udev. Each link is taken as a /dev/serial/by-id
// entry: path is the link, devNode its resolved target, and the description is read from
// the link's name by the by-id naming rules (see DescribeByIdName). Links whose target is
// gone are left out, as udev removes the link of a pulled adapter.
inline constexpr const char* kSerialDeviceDirVariable = "TARVIK_SERIAL_DEVICE_DIR";

// The serial devices present, in a stable order (by path). Never throws; empty when udev
// is unavailable.
std::vector<SerialDevice> ListSerialDevices();

// One device from its udev properties (ID_VENDOR, ID_VENDOR_ENC, ID_VENDOR_ID,
// ID_VENDOR_FROM_DATABASE, the same for ID_MODEL, ID_SERIAL_SHORT, DEVNAME, DEVLINKS).
SerialDevice DescribeDevice(const std::map<std::string, std::string>& udevProperties);

// Whether a device of the tty subsystem is a serial port someone could mean. devPath is its
// udev DEVPATH; uartType its sysfs "type" attribute, "" when it has none (only ports of the
// kernel's UART core have one, and "0" there means no UART answered at that address).
bool IsSerialPort(std::string_view devPath, std::string_view uartType);

// The description udev's by-id link name stands for: "usb-FTDI_FT232R_USB_UART_A1234567-if00-port0"
// gives "FTDI FT232R USB UART (A1234567)". The name joins maker, model and serial number with
// '_' and loses where one ends, so the last of three or more words is taken as the serial
// number when it holds a digit. A name that is not of that form is given back as it is.
std::string DescribeByIdName(std::string_view linkName);

}  // namespace tarvik::platform
