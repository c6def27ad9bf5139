#include "platform/serial_devices.h"

#include <windows.h>
#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <cwchar>

#include "platform/win32/wide_text.h"

namespace tarvik::platform {

namespace {

// The value data of a registry value, as text; empty for anything else.
std::wstring TextValue(HKEY key, const wchar_t* name)
{
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return {};
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return {};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// The port names the system's serial drivers have registered ("COM3"): every port that
// is there now, adapters included, whatever their driver.
std::vector<std::wstring> RegisteredPorts()
{
    std::vector<std::wstring> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameSize = static_cast<DWORD>(std::size(name));
        if (RegEnumValueW(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (std::wstring port = TextValue(key, name); !port.empty())
            ports.push_back(std::move(port));
    }
    RegCloseKey(key);
    return ports;
}

// What the device manager calls the port ("USB Serial Port (COM3)"), from its class of
// ports; empty when the port is not listed there.
std::wstring FriendlyName(const std::wstring& port)
{
    HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return {};
    std::wstring friendly;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; friendly.empty() && SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        const bool match = _wcsicmp(TextValue(key, L"PortName").c_str(), port.c_str()) == 0;
        RegCloseKey(key);
        if (!match)
            continue;
        wchar_t name[512] = {};
        if (SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_FRIENDLYNAME, nullptr,
                                              reinterpret_cast<BYTE*>(name), sizeof name - sizeof(wchar_t), nullptr))
            friendly = name;
    }
    SetupDiDestroyDeviceInfoList(set);
    return friendly;
}

// COM2 before COM10: by the number, then by the text.
unsigned long PortNumber(const std::string& name)
{
    return name.size() > 3 ? std::strtoul(name.c_str() + 3, nullptr, 10) : 0;
}

}  // namespace

std::vector<SerialDevice> ListSerialDevices()
{
    std::vector<SerialDevice> devices;
    for (const std::wstring& port : RegisteredPorts()) {
        SerialDevice d;
        d.path = win32::Utf8(port);
        d.devNode = "\\\\.\\" + d.path;
        const std::wstring friendly = FriendlyName(port);
        d.description = friendly.empty() ? d.path : win32::Utf8(friendly);
        devices.push_back(std::move(d));
    }
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
        const unsigned long na = PortNumber(a.path), nb = PortNumber(b.path);
        return na != nb ? na < nb : a.path < b.path;
    });
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    return devices;
}

}  // namespace tarvik::platform
