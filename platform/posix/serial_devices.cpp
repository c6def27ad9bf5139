/*
 * Builds the list of serial ports from one of two sources. Normally it scans udev's tty subsystem,
 * lets IsSerialPort drop entries without hardware, copies each remaining device's properties into
 * a map and has DescribeDevice turn that map into a record. When the environment variable names a
 * directory, the links in it are resolved instead and DescribeByIdName reads the text out of their
 * names. Both routes phrase the text through JoinDescription, and ListSerialDevices sorts
 * whichever list it gets.
 */
#include "platform/serial_devices.h"

#include <libudev.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tarvik::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByIdDir = "/dev/serial/by-id/";

std::string Property(const std::map<std::string, std::string>& props, const std::string& key)
{
    const auto it = props.find(key);
    return it == props.end() ? std::string() : it->second;
}

// Trims and folds runs of white space: USB strings often come padded with blanks.
std::string Tidy(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A blank is added only after a non-blank, so leading ones vanish and at most one can
            // trail, which is removed at the end: "  FT  232 " gives "FT 232".
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// udev's *_ENC values keep the device's own string with every unsafe byte as "\xNN".
std::string DecodeUdevString(std::string_view enc)
{
    std::string out;
    for (size_t i = 0; i < enc.size(); ++i) {
        // Both digits must lie inside the text. "\x20" gives 2 * 16 + 0 = 32, a blank, and i moves
        // past all four characters; an incomplete or malformed escape is copied as it stands,
        // backslash first.
        if (enc[i] == '\\' && i + 3 < enc.size() && enc[i + 1] == 'x') {
            const int hi = HexValue(enc[i + 2]);
            const int lo = HexValue(enc[i + 3]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 3;
                continue;
            }
        }
        out += enc[i];
    }
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The maker or the model ("ID_VENDOR" / "ID_MODEL"): the device's own string, unless it
// has none and udev put the bare numeric id in its place; then the hardware database's name.
std::string ReadableName(const std::map<std::string, std::string>& props, const std::string& key)
{
    const std::string enc = Property(props, key + "_ENC");
    std::string own = enc.empty() ? Property(props, key) : DecodeUdevString(enc);
    // Only the plain value has '_' where the device had blanks; in a decoded one an underscore is
    // the device's own and stays.
    if (enc.empty())
        std::ranges::replace(own, '_', ' ');
    own = Tidy(own);
    // A vendor string "0403" with ID_VENDOR_ID "0403" says nothing to a person, so the database
    // name is used. That may be missing too, and the result is then empty.
    if (!own.empty() && !EqualsIgnoringCase(own, Property(props, key + "_ID")))
        return own;
    return Tidy(Property(props, key + "_FROM_DATABASE"));
}

std::string JoinDescription(std::string name, const std::string& serial, std::string_view nodeName)
{
    // The node name stands in before the serial number is added, so an unnamed device can still
    // read "ttyUSB0 (A1234567)".
    if (name.empty())
        name = nodeName;
    if (!serial.empty())
        name += " (" + serial + ")";
    return name;
}

// The result is a view into the argument and lives no longer than the text behind it.
std::string_view NodeName(std::string_view devNode)
{
    const size_t slash = devNode.rfind('/');
    return slash == std::string_view::npos ? devNode : devNode.substr(slash + 1);
}

std::vector<SerialDevice> ListLinkDirectory(const fs::path& dir)
{
    std::vector<SerialDevice> devices;
    std::error_code ec;
    // The error_code overloads put failures in ec instead of throwing: a directory that cannot be
    // opened gives an empty list, and an error while advancing ends the walk with the devices
    // found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_symlink(ec))
            continue;
        const fs::path target = fs::canonical(it->path(), ec);
        if (ec) {  // a dangling link: the device behind it is gone
            ec.clear();
            continue;
        }
        devices.push_back({it->path().string(), target.string(),
                           DescribeByIdName(it->path().filename().string())});
    }
    return devices;
}

// One deleter serves all three handle types by overload; unique_ptr does not call it for null.
struct UdevUnref {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};

std::vector<SerialDevice> ListUdevDevices()
{
    std::vector<SerialDevice> devices;
    // Declared before scan and the devices, so it is released after everything made from it.
    const std::unique_ptr<udev, UdevUnref> context(udev_new());
    if (!context)
        return devices;
    const std::unique_ptr<udev_enumerate, UdevUnref> scan(udev_enumerate_new(context.get()));
    if (!scan || udev_enumerate_add_match_subsystem(scan.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(scan.get()) < 0)
        return devices;
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(scan.get()))
    {
        const std::unique_ptr<udev_device, UdevUnref> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        // A device can be unplugged between the scan and this lookup; it is then skipped and the
        // rest are still listed.
        if (!device)
            continue;
        const char* devNode = udev_device_get_devnode(device.get());
        const char* devPath = udev_device_get_devpath(device.get());
        const char* uartType = udev_device_get_sysattr_value(device.get(), "type");
        // A missing type attribute is passed as "", which differs from "0", so USB adapters
        // without one are kept. The null check also matters because a string_view cannot be built
        // from a null pointer.
        if (!devNode || !devPath || !IsSerialPort(devPath, uartType ? uartType : ""))
            continue;
        std::map<std::string, std::string> props;
        udev_list_entry* prop;
        udev_list_entry_foreach(prop, udev_device_get_properties_list_entry(device.get()))
        {
            const char* value = udev_list_entry_get_value(prop);
            props[udev_list_entry_get_name(prop)] = value ? value : "";
        }
        // Replaces any DEVNAME from the property list, so the record names the very node checked
        // above.
        props["DEVNAME"] = devNode;
        devices.push_back(DescribeDevice(props));
    }
    return devices;
}

}  // namespace

SerialDevice DescribeDevice(const std::map<std::string, std::string>& udevProperties)
{
    SerialDevice device;
    device.devNode = Property(udevProperties, "DEVNAME");
    if (!device.devNode.empty() && device.devNode.front() != '/')
        device.devNode = "/dev/" + device.devNode;  // the kernel's own uevent names it relative to /dev

    // Of several by-id links (seldom more than one) the first in order, so the choice is stable.
    const std::string links = Property(udevProperties, "DEVLINKS");
    // The links are separated by blanks. At the last one end is links.size(), so start passes it
    // and the loop stops; a doubled blank only gives an empty link, which the prefix test rejects.
    for (size_t start = 0; start < links.size();) {
        size_t end = links.find(' ', start);
        if (end == std::string::npos)
            end = links.size();
        const std::string_view link = std::string_view(links).substr(start, end - start);
        if (link.starts_with(kByIdDir) && link.size() > kByIdDir.size() &&
            (device.path.empty() || link < device.path))
            device.path = link;
        start = end + 1;
    }
    if (device.path.empty())
        device.path = device.devNode;

    std::string name = ReadableName(udevProperties, "ID_VENDOR");
    const std::string model = ReadableName(udevProperties, "ID_MODEL");
    if (!model.empty())
        name += (name.empty() ? "" : " ") + model;
    device.description =
        JoinDescription(std::move(name), Tidy(Property(udevProperties, "ID_SERIAL_SHORT")), NodeName(device.devNode));
    return device;
}

// "/devices/virtual/tty/tty1" is refused and "/devices/virtual/tty/rfcomm0" accepted, whatever
// uartType says; elsewhere only the type "0" refuses a port.
bool IsSerialPort(std::string_view devPath, std::string_view uartType)
{
    // Virtual terminals, the console, ptmx and the like have no hardware behind them; a bound
    // Bluetooth serial link is the one virtual tty that reaches a device.
    if (devPath.starts_with("/devices/virtual/"))
        return NodeName(devPath).starts_with("rfcomm");
    // The UART core registers a fixed number of ttyS ports whether or not a chip is there.
    return uartType != "0";
}

std::string DescribeByIdName(std::string_view linkName)
{
    // <bus>-<maker>_<model>[_<serial>]-if<NN>[-port<N>]
    std::string_view rest = linkName;
    // The suffix goes only when digits alone follow it, so "-port" inside a product name survives.
    const size_t port = rest.rfind("-port");
    if (port != std::string_view::npos && port + 5 < rest.size() &&
        std::ranges::all_of(rest.substr(port + 5), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        rest = rest.substr(0, port);
    // The last "-if" is the interface mark, while the first '-' ends the bus. In "usb-if00" both
    // are at 3, nothing lies between them, and the whole name is returned, as for a bus that is
    // not all lower-case letters.
    const size_t iface = rest.rfind("-if");
    const size_t bus = rest.find('-');
    if (iface == std::string_view::npos || bus == 0 || bus >= iface ||
        !std::ranges::all_of(rest.substr(0, bus), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
        return std::string(linkName);
    rest = rest.substr(bus + 1, iface - bus - 1);

    std::vector<std::string_view> words;
    for (size_t start = 0; start <= rest.size();) {
        size_t end = rest.find('_', start);
        if (end == std::string_view::npos)
            end = rest.size();
        // Doubled underscores, left where the device's string was padded, make no empty words.
        if (end > start)
            words.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    if (words.empty())
        return std::string(linkName);
    std::string serial;
    // With only two words the last is kept as part of the name, digits or not: "Acme_X100" gives
    // "Acme X100".
    if (words.size() >= 3 &&
        std::ranges::any_of(words.back(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        serial = words.back();
        words.pop_back();
    }
    std::string name;
    for (std::string_view word : words) {
        if (!name.empty())
            name += ' ';
        name += word;
    }
    // There is at least one word here, so name is not empty and the empty node name is never used.
    return JoinDescription(std::move(name), serial, {});
}

std::vector<SerialDevice> ListSerialDevices()
{
    const char* hookDir = std::getenv(kSerialDeviceDirVariable);
    // A variable set to nothing counts as unset and leaves the choice to udev.
    std::vector<SerialDevice> devices =
        hookDir && *hookDir ? ListLinkDirectory(hookDir) : ListUdevDevices();
    std::ranges::sort(devices, {}, &SerialDevice::path);
    return devices;
}

}  // namespace tarvik::platform
