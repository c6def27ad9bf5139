// Which serial devices are listed, under which path and with which description: the rules on
// properties recorded from real adapters, udev's own listing of this machine, and the
// directory of links tests point the listing at.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/serial_devices.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;
using Properties = std::map<std::string, std::string>;

// The name also becomes the test's name, so it must be unique in the list and made of letters and
// digits. The last three fields are the expected result.
struct DescribeCase {
    const char* name;
    Properties props;
    const char* path;
    const char* devNode;
    const char* description;
};

// Prints the short name in place of the bytes of the struct.
void PrintTo(const DescribeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Describe : public testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, PathAndDescriptionFromUdevProperties)
{
    const DescribeCase& c = GetParam();
    // Compares path, node and description in one go, so a case cannot pass with only some of them
    // right.
    EXPECT_EQ(DescribeDevice(c.props), (SerialDevice{c.path, c.devNode, c.description}));
}

// The path is a by-id link when there is one, otherwise the device node; by-path links are passed
// over. A description is maker, model and, if ID_SERIAL_SHORT is there, the serial in brackets.
// The encoded strings hold a literal backslash and hex digits: "FT232R\x20USB\x20UART" reads as
// "FT232R USB UART". A name that only repeats its id gives way to the one from the database. Runs
// of blanks shrink to one and those at the ends go, as in "Serial Port" of the last case. With no
// names at all the node's own name serves.
INSTANTIATE_TEST_SUITE_P(
    Recorded, Describe,
    testing::Values(
        DescribeCase{"Ftdi",
                     {{"DEVNAME", "/dev/ttyUSB0"},
                      {"DEVLINKS", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0 "
                                   "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0"},
                      {"ID_BUS", "usb"},
                      {"ID_VENDOR", "FTDI"},
                      {"ID_VENDOR_ENC", "FTDI"},
                      {"ID_VENDOR_ID", "0403"},
                      {"ID_VENDOR_FROM_DATABASE", "Future Technology Devices International, Ltd"},
                      {"ID_MODEL", "FT232R_USB_UART"},
                      {"ID_MODEL_ENC", "FT232R\\x20USB\\x20UART"},
                      {"ID_MODEL_ID", "6001"},
                      {"ID_MODEL_FROM_DATABASE", "FT232 Serial (UART) IC"},
                      {"ID_SERIAL", "FTDI_FT232R_USB_UART_A1234567"},
                      {"ID_SERIAL_SHORT", "A1234567"}},
                     "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0",
                     "/dev/ttyUSB0",
                     "FTDI FT232R USB UART (A1234567)"},
        DescribeCase{"Cp210x",
                     {{"DEVNAME", "/dev/ttyUSB1"},
                      {"DEVLINKS", "/dev/serial/by-id/usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-"
                                   "if00-port0 /dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"},
                      {"ID_BUS", "usb"},
                      {"ID_VENDOR", "Silicon_Labs"},
                      {"ID_VENDOR_ENC", "Silicon\\x20Labs"},
                      {"ID_VENDOR_ID", "10c4"},
                      {"ID_VENDOR_FROM_DATABASE", "Silicon Labs"},
                      {"ID_MODEL", "CP2102_USB_to_UART_Bridge_Controller"},
                      {"ID_MODEL_ENC", "CP2102\\x20USB\\x20to\\x20UART\\x20Bridge\\x20Controller"},
                      {"ID_MODEL_ID", "ea60"},
                      {"ID_MODEL_FROM_DATABASE", "CP210x UART Bridge"},
                      {"ID_SERIAL_SHORT", "0001"}},
                     "/dev/serial/by-id/usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0",
                     "/dev/ttyUSB1",
                     "Silicon Labs CP2102 USB to UART Bridge Controller (0001)"},
        // No maker string: udev puts the vendor id there, which says nothing to a person.
        DescribeCase{"Ch340WithoutSerial",
                     {{"DEVNAME", "/dev/ttyUSB2"},
                      {"DEVLINKS", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0 "
                                   "/dev/serial/by-id/usb-1a86_USB2.0-Serial-if00-port0"},
                      {"ID_BUS", "usb"},
                      {"ID_VENDOR", "1a86"},
                      {"ID_VENDOR_ENC", "1a86"},
                      {"ID_VENDOR_ID", "1a86"},
                      {"ID_VENDOR_FROM_DATABASE", "QinHeng Electronics"},
                      {"ID_MODEL", "USB2.0-Serial"},
                      {"ID_MODEL_ENC", "USB2.0-Serial"},
                      {"ID_MODEL_ID", "7523"},
                      {"ID_MODEL_FROM_DATABASE", "CH340 serial converter"},
                      {"ID_SERIAL", "1a86_USB2.0-Serial"}},
                     "/dev/serial/by-id/usb-1a86_USB2.0-Serial-if00-port0",
                     "/dev/ttyUSB2",
                     "QinHeng Electronics USB2.0-Serial"},
        // The product string is only the product id; the encoded maker keeps its brackets.
        DescribeCase{"CdcAcm",
                     {{"DEVNAME", "/dev/ttyACM0"},
                      {"DEVLINKS", "/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_75833353035351A0D1E2-if00 "
                                   "/dev/serial/by-path/pci-0000:00:14.0-usb-0:4:1.0"},
                      {"ID_BUS", "usb"},
                      {"ID_USB_DRIVER", "cdc_acm"},
                      {"ID_VENDOR", "Arduino__www.arduino.cc_"},
                      {"ID_VENDOR_ENC", "Arduino\\x20\\x28www.arduino.cc\\x29"},
                      {"ID_VENDOR_ID", "2341"},
                      {"ID_VENDOR_FROM_DATABASE", "Arduino SA"},
                      {"ID_MODEL", "0043"},
                      {"ID_MODEL_ENC", "0043"},
                      {"ID_MODEL_ID", "0043"},
                      {"ID_MODEL_FROM_DATABASE", "Uno R3 (CDC ACM)"},
                      {"ID_SERIAL_SHORT", "75833353035351A0D1E2"}},
                     "/dev/serial/by-id/usb-Arduino__www.arduino.cc__0043_75833353035351A0D1E2-if00",
                     "/dev/ttyACM0",
                     "Arduino (www.arduino.cc) Uno R3 (CDC ACM) (75833353035351A0D1E2)"},
        DescribeCase{"Builtin16550",
                     {{"DEVNAME", "/dev/ttyS0"},
                      {"DEVPATH", "/devices/pnp0/00:05/tty/ttyS0"},
                      {"MAJOR", "4"},
                      {"MINOR", "64"},
                      {"SUBSYSTEM", "tty"}},
                     "/dev/ttyS0",
                     "/dev/ttyS0",
                     "ttyS0"},
        // A PCI port has a by-path link but no by-id one; its names come from the database only.
        DescribeCase{"PciPortWithoutById",
                     {{"DEVNAME", "/dev/ttyS4"},
                      {"DEVLINKS", "/dev/serial/by-path/pci-0000:00:16.3"},
                      {"ID_BUS", "pci"},
                      {"ID_VENDOR_ID", "0x8086"},
                      {"ID_VENDOR_FROM_DATABASE", "Intel Corporation"},
                      {"ID_MODEL_ID", "0xa363"},
                      {"ID_MODEL_FROM_DATABASE", "Cannon Lake PCH Active Management Technology - SOL"}},
                     "/dev/ttyS4",
                     "/dev/ttyS4",
                     "Intel Corporation Cannon Lake PCH Active Management Technology - SOL"},
        // Without udev's database only the kernel's properties are there, its node name relative.
        DescribeCase{"KernelPropertiesOnly",
                     {{"DEVNAME", "ttyUSB3"}, {"ID_SERIAL_SHORT", "B77"}},
                     "/dev/ttyUSB3",
                     "/dev/ttyUSB3",
                     "ttyUSB3 (B77)"},
        // Padded strings; two by-id links (one a bare directory name) of which the lesser stays.
        DescribeCase{"PaddedStringsAndTwoLinks",
                     {{"DEVNAME", "/dev/ttyUSB4"},
                      {"DEVLINKS", "/dev/serial/by-id/usb-Maker_Two-if00 /dev/serial/by-id/ "
                                   "/dev/serial/by-id/usb-Maker_One-if00"},
                      {"ID_VENDOR", "__Maker_"},
                      {"ID_MODEL_ENC", "\\x20Serial\\x20\\x20\\x20Port\\x09\\x20"},
                      {"ID_MODEL_ID", "0001"}},
                     "/dev/serial/by-id/usb-Maker_One-if00",
                     "/dev/ttyUSB4",
                     "Maker Serial Port"}),
    [](const testing::TestParamInfo<DescribeCase>& p) { return std::string(p.param.name); });

TEST(SerialDevices, WhichTtyDevicesArePorts)
{
    // Devices under /devices/virtual are refused, except rfcomm0. A UART type of "0" refuses a
    // device even on a real bus path, as for ttyS3, while an empty type does not count against the
    // USB adapters.
    const struct {
        const char* devPath;
        const char* uartType;
        bool port;
    } cases[] = {
        {"/devices/pnp0/00:05/tty/ttyS0", "4", true},
        {"/devices/platform/serial8250/tty/ttyS3", "0", false},
        {"/devices/platform/fe201000.serial/tty/ttyAMA0", "32", true},
        {"/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0", "", true},
        {"/devices/pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/tty/ttyACM0", "", true},
        {"/devices/virtual/tty/tty0", "", false},
        {"/devices/virtual/tty/console", "", false},
        {"/devices/virtual/tty/ptmx", "", false},
        {"/devices/virtual/tty/rfcomm0", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSerialPort(c.devPath, c.uartType), c.port) << c.devPath;
}

TEST(SerialDevices, DescriptionFromByIdLinkName)
{
    // The description comes from the link name alone, so an id such as 1a86 stays where udev's
    // database would have given a maker's name. The "usb-" in front and the "-if" part with what
    // follows are dropped, underscores turn into blanks with a double one giving a single blank,
    // and a trailing serial goes into brackets. The word Controller at the end is not taken for a
    // serial. The last rows each miss something: the prefix in lower case, the interface part, or
    // any text between the two.
    const struct {
        const char* link;
        const char* description;
    } cases[] = {
        {"usb-FTDI_FT232R_USB_UART_A1234567-if00-port0", "FTDI FT232R USB UART (A1234567)"},
        {"usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0",
         "Silicon Labs CP2102 USB to UART Bridge Controller (0001)"},
        {"usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller-if00-port0",
         "Silicon Labs CP2102 USB to UART Bridge Controller"},
        {"usb-1a86_USB2.0-Serial-if00-port0", "1a86 USB2.0-Serial"},
        {"usb-Arduino__www.arduino.cc__0043_75833353035351A0D1E2-if00",
         "Arduino www.arduino.cc 0043 (75833353035351A0D1E2)"},
        {"usb-Maker_Model_SN1-if02-port10", "Maker Model (SN1)"},
        // Not of the by-id form: the name itself.
        {"kam", "kam"},
        {"ttyUSB0", "ttyUSB0"},
        {"usb-if00", "usb-if00"},
        {"USB-Maker_Model-if00", "USB-Maker_Model-if00"},
        {"usb-__-if00-port0", "usb-__-if00-port0"},
        {"usb-Maker_Model-port0", "usb-Maker_Model-port0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeByIdName(c.link), c.description) << c.link;
}

// udev's view of this machine, checked against sysfs read directly.
TEST(SerialDevices, UdevListsPortsOnlyInPathOrder)
{
    // If the variable were still set, the listing would read that directory instead of asking
    // udev.
    unsetenv(kSerialDeviceDirVariable);
    const std::vector<SerialDevice> devices = ListSerialDevices();
    // Starts at 1 so that each entry has one before it; lists of none or one skip the loop. The
    // strict comparison also rules out two entries with the same path.
    for (size_t i = 1; i < devices.size(); ++i)
        EXPECT_LT(devices[i - 1].path, devices[i].path);

    // Holds pointers into devices, which is const and lives to the end of the test, so they stay
    // valid.
    std::map<std::string, const SerialDevice*> byNode;
    for (const SerialDevice& d : devices) {
        // Zeroed so that after a failed stat the type check below sees no character device, not
        // leftover memory.
        struct stat st {};
        EXPECT_EQ(stat(d.devNode.c_str(), &st), 0) << d.devNode;
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << d.devNode;
        EXPECT_FALSE(d.description.empty()) << d.devNode;
        byNode[d.devNode] = &d;
    }
    // Terminals and the console are tty devices too, but no serial ports, so none may appear.
    for (const char* notAPort : {"/dev/tty", "/dev/tty0", "/dev/tty1", "/dev/console", "/dev/ptmx"})
        EXPECT_EQ(byNode.count(notAPort), 0u) << notAPort;

    std::error_code ec;
    // Both the constructor and increment report through ec and do not throw. On a machine without
    // this directory the loop does not run, and the test rests on the checks above.
    for (fs::directory_iterator it("/sys/class/tty", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::ifstream typeFile(it->path() / "type");
        std::string type;
        // Only names beginning with ttyS are compared, and an entry whose type cannot be read is
        // skipped, as there is nothing to hold the listing against.
        if (!name.starts_with("ttyS") || !(typeFile >> type))
            continue;
        // This works in both directions: a type of 0 must be missing from the listing, and any
        // other type must be in it. On a map count() is 0 or 1.
        EXPECT_EQ(byNode.count("/dev/" + name), type == "0" ? 0u : 1u) << name << " type " << type;
    }
}

// One end of a real pseudo-terminal; its slave's name is what a by-id link points at.
class Pty {
public:
    // The slave can be opened only after grantpt and unlockpt have succeeded on the master, so the
    // name is asked for last. If any step fails, the name stays empty, which the test asserts on.
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process. ptsname
    // may reuse its buffer on the next call, so the name is copied into a string.
    Pty() : m_fd(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_name = ptsname(m_fd);
    }
    // The slave's node lasts only while the master is open. An object must therefore outlive any
    // listing that should find its device.
    ~Pty()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time, and by then the number could belong to
    // another file.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    const std::string& Name() const { return m_name; }

private:
    int m_fd;
    std::string m_name;
};

TEST(SerialDevices, TestHookListsLinksToPresentDevices)
{
    // mkdtemp replaces the six X in place, so it needs a writable buffer. Afterwards the string
    // holds the name of the new directory.
    std::string pattern = testing::TempDir() + "serial-devices-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Both stay open to the end of the test, so their links have live targets while the directory
    // is listed.
    const Pty ftdi, ch340;
    ASSERT_FALSE(ftdi.Name().empty());
    ASSERT_FALSE(ch340.Name().empty());
    const fs::path ftdiLink = dir / "usb-FTDI_FT232R_USB_UART_A1234567-if00-port0";
    const fs::path ch340Link = dir / "usb-1a86_USB2.0-Serial-if00-port0";
    fs::create_symlink(ftdi.Name(), ftdiLink);
    fs::create_symlink(ch340.Name(), ch340Link);
    // The target does not exist, so this link dangles like that of an unplugged adapter and must
    // be left out.
    fs::create_symlink(dir / "no-such-node", dir / "usb-Gone_Adapter_X1-if00-port0");  // pulled
    // The temporary stream closes at the end of the statement, so the file is there before the
    // listing. A regular file among the links must be ignored.
    std::ofstream(dir / "README") << "not a link\n";

    setenv(kSerialDeviceDirVariable, dir.c_str(), 1);
    const std::vector<SerialDevice> devices = ListSerialDevices();
    // The environment belongs to the whole process, so the variable is removed as soon as the list
    // has been taken.
    unsetenv(kSerialDeviceDirVariable);
    // The order is by path and not by creation: "usb-1a86" sorts before "usb-FTDI" because digits
    // come before letters, though its link was made second. The path is the link itself, the node
    // is what it points to, and the description is read from the link's name.
    EXPECT_EQ(devices, (std::vector<SerialDevice>{
                           {ch340Link.string(), ch340.Name(), "1a86 USB2.0-Serial"},
                           {ftdiLink.string(), ftdi.Name(), "FTDI FT232R USB UART (A1234567)"},
                       }));

    // A directory that is not there lists nothing instead of falling back to udev.
    setenv(kSerialDeviceDirVariable, (dir / "missing").c_str(), 1);
    // On a machine with real ports a fallback to udev would return them here, so an empty list
    // shows that the variable alone decides.
    EXPECT_TRUE(ListSerialDevices().empty());
    unsetenv(kSerialDeviceDirVariable);
    // Removes the links themselves and does not follow them, so the terminals they name are
    // untouched.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tarvik::platform
