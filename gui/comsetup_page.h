#pragma once
// CComsetupPage: the "Serial Port" page, five drop-down lists over a copy of the port
// settings, read from the profile when the page is built, and a device field that shows and
// edits which device each COM name stands for.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/profile.h"
#include "platform/ini_file.h"
#include "platform/serial_devices.h"
#include "serial/port_settings.h"
#include "gui/framework/framework.h"

namespace tarvik::watch {
class DeviceWatcher;
}

class CComsetupPage : public CPropertyPage {
public:
    static constexpr int kPortCount = 4;

    // Loads the five settings and the four device mappings.
    explicit CComsetupPage(const tarvik::Profile& profile);
    ~CComsetupPage() override;

    // The port settings' keys, as the key table lists them, taken as stored without any
    // range check; and the device mappings, as stored ("" where a name is not mapped).
    void LoadSettings();
    // The member as it stands, without reloading.
    int GetHandshake() const { return m_nHandshake; }
    // The members as a value.
    tarvik::PortSettings GetPortSettings() const;
    // One write to "Devices" for each COM name whose device was changed, COM1 first.
    std::vector<tarvik::platform::IniWrite> GetDeviceWrites() const;

    int m_nBaudRate = 0;
    int m_nDataBits = 0;
    int m_nHandshake = 0;
    int m_nParity = 0;
    int m_nPort = 0;
    // The device path of each COM name as edited; "" for not mapped (COMn is then the n-th
    // built-in port).
    std::array<std::string, kPortCount> m_strDevice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Gives the device field its edit field and starts watching for adapters coming and going.
    BOOL OnInitDialog() override;

private:
    // The device field while the page has its window, else nullptr.
    CComboBox* DeviceField() const;
    // What the device field means as it stands: the path of the item it shows, else its text.
    std::string FieldDevice() const;
    // Fills the device field for port (0..3; any other value empties and disables it) and
    // shows device in it.
    void ShowDevice(int port, const std::string& device);
    // The port list's selection changed: the field keeps what it holds for the port left
    // and shows the device of the port chosen.
    void OnPortChanged();
    // Reads the devices present again, keeping what the field holds.
    void OnDevicesChanged();
    // Fails the exchange when a mapping cannot be kept in the profile, showing that port.
    void CheckStorable(CDataExchange* pDX);

    const tarvik::Profile& m_profile;
    std::array<std::string, kPortCount> m_storedDevice;
    std::vector<tarvik::platform::SerialDevice> m_present;
    int m_shownPort = -1;  // the port whose device the field shows
    // What each item of the field stands for: the value to store, "" for leaving the name
    // unmapped.
    std::vector<std::string> m_itemDevice;
    std::unique_ptr<tarvik::watch::DeviceWatcher> m_watch;

    DECLARE_MESSAGE_MAP()
};
