// The window's end of control from other programs on Windows: the one running copy of the
// user's session holds a named mutex of that session, and a message-only window other
// starts find by its class and hand their request to (WM_COPYDATA).

#include "control/window_hook.h"

#include "control/win32/copy_window.h"

namespace tarvik::control {
namespace {

class Win32WindowHook : public WindowHook {
public:
    Win32WindowHook(KamSession& session, ControlledWindow& window) : m_control(session, window) {}

    bool Attach() override
    {
        m_claim = CreateMutexW(nullptr, TRUE, kCopyMutexName);
        if (m_claim && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(m_claim);
            m_claim = nullptr;
            HandOverToRunningCopy();
            return false;
        }
        m_window = std::make_unique<CopyWindow>(m_control);
        return true;
    }
    void Start() override
    {
        if (m_window)
            m_window->Start();
    }
    void End() override
    {
        if (m_window)
            m_window->End();
    }
    ~Win32WindowHook() override
    {
        m_window.reset();
        if (m_claim)
            CloseHandle(m_claim);
    }

private:
    SessionControl m_control;
    HANDLE m_claim = nullptr;
    std::unique_ptr<CopyWindow> m_window;
};

}  // namespace

std::unique_ptr<WindowHook> NewWindowHook(KamSession& session, ControlledWindow& window)
{
    return std::make_unique<Win32WindowHook>(session, window);
}

}  // namespace tarvik::control
