// The device watch on Windows: the system tells every top-level window of a port that came
// or went (WM_DEVICECHANGE); an adapter's interface is registered for as well, since a
// plugged-in USB adapter is announced through it.

#include "watch/device_watch.h"

#include <windows.h>
#include <dbt.h>

#include "watch/win32/hidden_window.h"

namespace tarvik::watch {
namespace {

// The class of serial-port interfaces (GUID_DEVINTERFACE_COMPORT).
constexpr GUID kComPortInterface = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};
constexpr UINT kChanged = WM_APP + 1;

class DeviceWatch : public DeviceWatcher {
public:
    explicit DeviceWatch(std::function<void()> changed)
        : m_changed(std::move(changed)),
          m_window([this](UINT message, WPARAM wParam, LPARAM) { return Handle(message, wParam); })
    {
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = kComPortInterface;
        m_notify = RegisterDeviceNotificationW(m_window.Handle(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    ~DeviceWatch() override
    {
        if (m_notify)
            UnregisterDeviceNotification(m_notify);
    }

private:
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam)
    {
        if (message == WM_DEVICECHANGE) {
            if ((wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE || wParam == DBT_DEVNODES_CHANGED) &&
                !m_pending) {
                // Many notices come at once for one device: the list is read once for them.
                m_pending = true;
                PostMessageW(m_window.Handle(), kChanged, 0, 0);
            }
            return TRUE;
        }
        if (message == kChanged) {
            m_pending = false;
            m_changed();
            return 0;
        }
        return std::nullopt;
    }

    std::function<void()> m_changed;
    win32::HiddenWindow m_window;
    HDEVNOTIFY m_notify = nullptr;
    bool m_pending = false;
};

}  // namespace

std::unique_ptr<DeviceWatcher> NewDeviceWatch(std::function<void()> changed)
{
    return std::make_unique<DeviceWatch>(std::move(changed));
}

}  // namespace tarvik::watch
