// The window's end of control from other programs on Windows: the one running copy of the
// user's session holds a named mutex of that session, and serves other starts through its
// copy window.

#include "control/window_hook.h"

#include "control/win32/copy_window.h"

namespace tarvik::control {
namespace {

class Win32WindowHook : public WindowHook, private SessionObserver {
public:
    Win32WindowHook(KamSession& session, ControlledWindow& window) : m_session(session), m_control(session, window)
    {
        m_session.AddObserver(*this);
    }
    ~Win32WindowHook() override
    {
        m_session.RemoveObserver(*this);
        m_window.reset();
        if (m_claim)
            CloseHandle(m_claim);
    }

    bool Attach() override
    {
        m_claim = CreateMutexW(nullptr, TRUE, kCopyMutexName);
        if (m_claim && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(m_claim);
            m_claim = nullptr;
            // Two plain starts at once: the other shows its window.
            if (CopyRunning(5000))
                HandToRunningCopy(CopyRequest::Raise);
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

private:
    void SessionChanged(const SessionView& view, const SessionChange&) override
    {
        if (m_window)
            m_window->Changed(view);
    }

    KamSession& m_session;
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
