#pragma once
// The window's end of control from other programs: the window holds one of these, claims
// the bus with it first, and has the session's run (SessionRun) start and end the serving;
// what changes in the KAM session reaches the bus from the session.
//
//   OnInitDialog, first:  if (!m_control.Attach()) { EndDialog(IDCANCEL); return FALSE; }

#include <QObject>

#include <memory>

#include "core/kam_session.h"
#include "control/launch_request.h"
#include "control/session_control.h"
#include "control/session_run.h"

namespace tarvik::control {

class ControlService;

class WindowControl : public Serving, private SessionObserver {
public:
    WindowControl(KamSession& session, ControlledWindow& window);
    ~WindowControl() override;

    // Goes on the session bus as the one running copy. False when another copy got there
    // first (two started at once): that copy has been handed this start's request, and
    // this window must close without showing. Without a bus the window runs alone.
    bool Attach();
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
