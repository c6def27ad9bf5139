// Which serial devices are listed, under which path and with which description: the rules on
// properties recorded from real adapters, udev's listing of a machine the test makes up, and the
// directory of links tests point the listing at.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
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
#include "tests/platform/child_process.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;
using Properties = std::map<std::string, std::string>;

// Runs the listing code at three depths. Tables of udev properties, device paths and link names go
// straight to the functions that judge and describe a single device. The udev listing runs whole
// in a child process over a /sys and /run filled from kMadeUpTtys, and hands its result back as a
// text file. The directory named by kSerialDeviceDirVariable is listed in the test process itself,
// with links to live pseudo-terminals. That variable decides which source ListSerialDevices reads,
// so the udev child clears it first and the directory test clears it after each use.
struct DescribeCase {
    // Ends the test's name through the suite's name generator, so it must be unique in the table
    // and made of characters GoogleTest accepts, such as letters and digits.
    const char* name;
    // A property the device lacks is left out of the map rather than given as an empty string;
    // KernelPropertiesOnly has just two.
    Properties props;
    // The by-id link where the properties hold one, else the device node. A by-path link does not
    // count: PciPortWithoutById has one and still expects "/dev/ttyS4".
    const char* path;
    // Absolute even where DEVNAME is not: "ttyUSB3" has to come back as "/dev/ttyUSB3".
    const char* devNode;
    // Maker, model, then the serial number in parentheses, without the parentheses when there is
    // none. The node's name stands in when maker and model are both missing, as in "ttyUSB3
    // (B77)".
    const char* description;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DescribeCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const DescribeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Describe : public testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, PathAndDescriptionFromUdevProperties)
{
    const DescribeCase& c = GetParam();
    // Compares the three fields at once, so a right description under the wrong link still fails.
    EXPECT_EQ(DescribeDevice(c.props), (SerialDevice{c.path, c.devNode, c.description}));
}

// In the encoded strings the doubled backslash is C++ escaping; the property itself holds \x20 as
// four characters. The last case traces the clean-up: "__Maker_" has no encoded twin, so its
// underscores become blanks and are trimmed to "Maker", while the model decodes to "Serial Port"
// with the run of three blanks made one and the tab at the end dropped. Of its links usb-Maker_One
// sorts before usb-Maker_Two. The bare directory would sort before both, so it has to be passed
// over before the least is taken.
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

// Being under /devices/virtual does not settle the matter: tty0, console and ptmx are refused
// there, yet rfcomm0 is a port. A rule that drops all virtual devices would lose it.
TEST(SerialDevices, WhichTtyDevicesArePorts)
{
    const struct {
        // The path as udev gives it, without the leading /sys; its last part is the device's name.
        const char* devPath;
        // Text of the sysfs "type" attribute. An empty string means the device has no such
        // attribute, as with the USB adapters, and must not be read as "0", which rules ttyS3 out.
        // Other values count alike: "4" and "32" are both ports.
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
    // The path after the check tells which row failed, as the loop goes on through the remaining
    // rows.
    for (const auto& c : cases)
        EXPECT_EQ(IsSerialPort(c.devPath, c.uartType), c.port) << c.devPath;
}

// Here the link's name is the only source. For "usb-Maker_Model_SN1-if02-port10" the "usb-" in
// front and the interface and port at the end come off, leaving "Maker_Model_SN1"; underscores
// become blanks and the last word goes into parentheses, giving "Maker Model (SN1)".
TEST(SerialDevices, DescriptionFromByIdLinkName)
{
    const struct {
        // The last word is not always a serial number: "0001" and "A1234567" are taken as one,
        // "Controller" and "USB2.0-Serial" are not, so a digit in the word is not enough.
        const char* link;
        // Equal to the link wherever the form does not fit: "USB-" in capitals, no "-if" part, or
        // nothing but underscores between the prefix and "-if00". A description is thus not left
        // empty.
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

// A machine made up for udev: its tty devices as sysfs shows them, the properties udev's
// database holds for them, and what the listing must make of them. Built in a mount
// namespace of the test's own over /sys and /run, so the host's devices never count.
struct MadeUpTty {
    const char* devPath;  // below /sys
    const char* number;   // major:minor
    const char* uartType; // the sysfs "type" attribute, nullptr for none
    const char* database; // udev's database entry, "" for none (a device udev never saw)
};
// Each number must be unique, as it names the device's database file. In the database text an S:
// line is a link relative to /dev and an E: line is a property. The rows are not in the order the
// listing must have: ttyS0 stands first here and comes out last.
constexpr MadeUpTty kMadeUpTtys[] = {
    {"/devices/pnp0/00:05/tty/ttyS0", "4:64", "4", ""},
    // No UART answered at this address.
    {"/devices/platform/serial8250/tty/ttyS3", "4:67", "0", ""},
    {"/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0", "188:0", nullptr,
     "S:serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0\n"
     "S:serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0\n"
     "E:ID_VENDOR=FTDI\nE:ID_MODEL=FT232R_USB_UART\nE:ID_SERIAL_SHORT=A1234567\n"},
    {"/devices/pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/tty/ttyACM0", "166:0", nullptr,
     "E:ID_VENDOR_ID=2341\nE:ID_VENDOR_FROM_DATABASE=Arduino SA\n"
     "E:ID_MODEL_ID=0043\nE:ID_MODEL_FROM_DATABASE=Uno R3 (CDC ACM)\n"},
    {"/devices/virtual/tty/tty0", "4:0", nullptr, ""},
    {"/devices/virtual/tty/console", "5:1", nullptr, ""},
    {"/devices/virtual/tty/ptmx", "5:2", nullptr, ""},
};

// The parent directories come first because ofstream creates a file but not the directories above
// it.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// In the child, inside its own mounts: the made-up /sys and /run/udev.
void MakeUpMachine()
{
    for (const MadeUpTty& tty : kMadeUpTtys) {
        // relative_path() drops the leading slash. Appending an absolute path with / replaces the
        // left side, so without it the files would go to /devices instead of /sys/devices.
        const fs::path dir = fs::path("/sys") / fs::path(tty.devPath).relative_path();
        const std::string name = dir.filename().string();
        const std::string number = tty.number;
        // "188:0" has its colon at index 3, so the major is "188" and the minor, from index 4 on,
        // is "0".
        const std::string major = number.substr(0, number.find(':'));
        const std::string minor = number.substr(number.find(':') + 1);
        // DEVNAME is written as the kernel does it, without /dev/, so the listing has to make the
        // path absolute.
        WriteFile(dir / "uevent", "MAJOR=" + major + "\nMINOR=" + minor + "\nDEVNAME=" + name + "\n");
        WriteFile(dir / "dev", number + "\n");
        // Tests the pointer, not the text: "0" still writes the file, since a port whose UART did
        // not answer differs from a device without the attribute.
        if (tty.uartType)
            WriteFile(dir / "type", std::string(tty.uartType) + "\n");
        // Has to exist before a link can be made in it; on later rounds the call finds it there
        // and does nothing.
        fs::create_directories("/sys/class/tty");
        // udev takes a device's subsystem from the last part of this link's target, here "tty".
        fs::create_symlink("/sys/class/tty", dir / "subsystem");
        // The way a search by subsystem finds the device: the entries of /sys/class/tty lead to
        // the device directories.
        fs::create_symlink(dir, fs::path("/sys/class/tty") / name);
        // The file is named "c" for a character device plus its number, as in "c188:0". The I:
        // line gives the time udev initialised the device. ttyS0 gets no file and is still
        // expected in the listing, so having a database entry cannot be a condition for being
        // listed.
        if (*tty.database)
            WriteFile("/run/udev/data/c" + number, std::string(tty.database) + "I:1\n");
    }
}

TEST(SerialDevices, UdevListsPortsOnlyInPathOrder)
{
    // mkdtemp replaces the X's in place, so from the next line on the string holds the real
    // directory name.
    std::string pattern = testing::TempDir() + "udev-listing-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The child's memory and mounts are its own, so the listing comes back through a file. It must
    // lie outside /sys and /run, which the child covers.
    const fs::path listing = fs::path(pattern) / "listing";
    const int code = test::ExitCodeOf(test::StartChild([&] {
        // The order matters: || stops at the first failure, so nothing is mounted over /sys or
        // /run unless the private namespace is there. Otherwise the mounts would land on the host.
        if (!test::EnterPrivateMounts() || mount("none", "/sys", "tmpfs", 0, nullptr) != 0 ||
            mount("none", "/run", "tmpfs", 0, nullptr) != 0)
            return test::kCannotIsolate;
        // Only after the mounts, as it writes to /sys and /run by their plain names.
        MakeUpMachine();
        // udev refuses devices outside a real sysfs, unless told that a made-up one is meant.
        setenv("SYSTEMD_DEVICE_VERIFY_SYSFS", "0", 1);
        // A value inherited from the caller's environment would send the listing to a directory of
        // links instead of udev. The change stays in the child.
        unsetenv(kSerialDeviceDirVariable);
        std::ofstream out(listing);
        for (const SerialDevice& d : ListSerialDevices())
            out << d.path << '|' << d.devNode << '|' << d.description << '\n';
        // Flushing here turns a failed write into exit code 1; the stream's destructor would drop
        // the error silently.
        return out.flush() ? 0 : 1;
    }));
    // Has to come before the check for 0, or a machine that forbids such mounts would report a
    // failure instead of a skip.
    if (code == test::kCannotIsolate)
        GTEST_SKIP() << "this machine allows no private mount namespace";
    ASSERT_EQ(code, 0);
    // The expected order is plain string order of the paths: "/dev/serial" precedes "/dev/tty" as
    // 's' is before 't', and "ttyACM0" precedes "ttyS0" as 'A' is before 'S'.
    std::vector<std::string> lines;
    {
        std::ifstream in(listing);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    fs::remove_all(pattern);
    // Ports only (no virtual terminal, console or ptmx, no UART that did not answer), each
    // under its by-id link where udev made one, in order of that path.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0|/dev/ttyUSB0|"
                         "FTDI FT232R USB UART (A1234567)",
                         "/dev/ttyACM0|/dev/ttyACM0|Arduino SA Uno R3 (CDC ACM)",
                         "/dev/ttyS0|/dev/ttyS0|ttyS0",
                     }));
}

// One end of a real pseudo-terminal; its slave's name is what a by-id link points at.
class Pty {
public:
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    Pty() : m_fd(posix_openpt(O_RDWR | O_NOCTTY))
    {
        // The slave can be opened only once it is granted and unlocked. ptsname returns a buffer
        // the next call may overwrite, so the name is copied at once; two of these objects live
        // side by side below. If a step fails the name stays empty.
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_name = ptsname(m_fd);
    }
    // Closing the master makes the slave's node disappear, so the object must outlive any listing
    // that is to find it.
    ~Pty()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    // Empty if the terminal could not be set up, which users have to check before linking to it.
    const std::string& Name() const { return m_name; }

private:
    // The master's descriptor, owned by this object; -1 if opening failed.
    int m_fd;
    std::string m_name;
};

TEST(SerialDevices, TestHookListsLinksToPresentDevices)
{
    std::string pattern = testing::TempDir() + "serial-devices-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Held until the end of the test, so both links have live targets while the directory is
    // listed.
    const Pty ftdi, ch340;
    ASSERT_FALSE(ftdi.Name().empty());
    ASSERT_FALSE(ch340.Name().empty());
    const fs::path ftdiLink = dir / "usb-FTDI_FT232R_USB_UART_A1234567-if00-port0";
    const fs::path ch340Link = dir / "usb-1a86_USB2.0-Serial-if00-port0";
    fs::create_symlink(ftdi.Name(), ftdiLink);
    fs::create_symlink(ch340.Name(), ch340Link);
    // Creating a link does not look at its target, so this one dangles from the start and must be
    // left out of the listing.
    fs::create_symlink(dir / "no-such-node", dir / "usb-Gone_Adapter_X1-if00-port0");  // pulled
    // A regular file among the links, which the listing has to pass over.
    std::ofstream(dir / "README") << "not a link\n";

    setenv(kSerialDeviceDirVariable, dir.c_str(), 1);
    const std::vector<SerialDevice> devices = ListSerialDevices();
    unsetenv(kSerialDeviceDirVariable);
    // Sorted by link path, not by creation: "usb-1a86" comes first as '1' is before 'F'. The
    // device node is the link's target, and the maker stays "1a86" because the description comes
    // from the link's name, with no database to look it up in.
    EXPECT_EQ(devices, (std::vector<SerialDevice>{
                           {ch340Link.string(), ch340.Name(), "1a86 USB2.0-Serial"},
                           {ftdiLink.string(), ftdi.Name(), "FTDI FT232R USB UART (A1234567)"},
                       }));

    // A directory that is not there lists nothing instead of falling back to udev.
    setenv(kSerialDeviceDirVariable, (dir / "missing").c_str(), 1);
    EXPECT_TRUE(ListSerialDevices().empty());
    unsetenv(kSerialDeviceDirVariable);
    // Removes the links themselves and does not follow them to the terminals.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tarvik::platform
