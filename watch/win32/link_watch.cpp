// The link watch on Windows: the comm functions read and write without waiting, so the
// KAM's answers are taken on a timer of the message loop while a port is open, and a line
// the port has no room for is tried again on another; a device that returns is told by the
// device watch.

#include "watch/link_watch.h"

#include <algorithm>
#include <chrono>

#include "watch/device_watch.h"
#include "watch/win32/hidden_window.h"
#include "platform/win32/wide_text.h"

namespace tarvik::watch {
namespace {

// Often enough that an answer shows at once to the eye, rare enough to cost nothing.
constexpr UINT kReadEveryMs = 50;
constexpr UINT_PTR kReadTimer = 1;
// A COM handle tells no one when it takes output again: a waiting line is offered this often.
constexpr std::chrono::milliseconds kWriteRetry{10};
constexpr UINT_PTR kWakeTimer = 2;

// Whether the system knows device now ("COM7", "\\.\COM7").
bool Present(const std::string& device)
{
    std::string name = device;
    if (name.rfind("\\\\.\\", 0) == 0)
        name = name.substr(4);
    wchar_t target[512];
    return !name.empty() && QueryDosDeviceW(platform::win32::Wide(name).c_str(), target, 512) != 0;
}

class LinkWatch : public LinkWatcher {
public:
    explicit LinkWatch(KamSession& session)
        : m_session(session),
          m_window([this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
              if (message != WM_TIMER || (wParam != kReadTimer && wParam != kWakeTimer))
                  return std::nullopt;
              if (wParam == kWakeTimer) {
                  // Once: the session asks again for what it still waits for.
                  KillTimer(m_window.Handle(), kWakeTimer);
                  m_session.OnWake();
              } else {
                  m_session.OnReadable();
              }
              return 0;
          }),
          m_devices(NewDeviceWatch([this] {
              // Only a device that is there again is worth an opening: one that just went
              // keeps the reason it went for.
              if (m_session.LinkMayComeBack() && Present(m_session.Link().device))
                  m_session.OnDeviceBack();
          }))
    {
        m_session.SetWatcher(this);
    }
    ~LinkWatch() override
    {
        m_session.SetWatcher(nullptr);
        Stop();
    }

    void Follow(platform::CommHandle handle, const std::string&) override
    {
        Stop();
        if (handle != platform::kInvalidComm)
            SetTimer(m_window.Handle(), kReadTimer, kReadEveryMs, nullptr);
    }
    void Stop() override
    {
        KillTimer(m_window.Handle(), kReadTimer);
        KillTimer(m_window.Handle(), kWakeTimer);
    }
    void Await(bool writable, std::chrono::milliseconds after) override
    {
        if (writable && (after.count() < 0 || after > kWriteRetry))
            after = kWriteRetry;
        if (after.count() < 0)
            KillTimer(m_window.Handle(), kWakeTimer);
        else
            SetTimer(m_window.Handle(), kWakeTimer, static_cast<UINT>(std::max<long long>(after.count(), USER_TIMER_MINIMUM)),
                     nullptr);
    }

private:
    KamSession& m_session;
    win32::HiddenWindow m_window;
    std::unique_ptr<DeviceWatcher> m_devices;
};

}  // namespace

std::unique_ptr<LinkWatcher> NewLinkWatch(KamSession& session)
{
    return std::make_unique<LinkWatch>(session);
}

}  // namespace tarvik::watch
