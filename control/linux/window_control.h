#pragma once
// The window's end of control from other programs over the session bus (see window_hook.h).

#include <QObject>

#include <memory>

#include "core/kam_session.h"
#include "control/launch_request.h"
#include "control/window_hook.h"

namespace tarvik::control {

class ControlService;

class WindowControl : public WindowHook, private SessionObserver {
public:
    WindowControl(KamSession& session, ControlledWindow& window);
    ~WindowControl() override;

    // Goes on the session bus as the one running copy; without a bus the window runs alone.
    bool Attach() override;
    // The window is initialised: after the current event, the preset this start asked for
    // is selected as a click would, then calls held meanwhile are answered in order.
    void Start() override;
    // The window is going: calls still waiting for the KAM are answered now.
    void End() override;

    // Set by main() before the window exists: what this start asks of it.
    static void SetLaunchRequest(const LaunchRequest& request);
    // The exit status this start has earned beyond the window's own (a failed hand-over).
    static int ExitStatus();

private:
    void SessionChanged(const SessionView& view, const SessionChange& change) override;

    KamSession& m_session;
    SessionControl m_control;
    std::unique_ptr<ControlService> m_service;
    // Ends the queued start with this object, should the window go before it runs.
    QObject m_context;
};

}  // namespace tarvik::control
