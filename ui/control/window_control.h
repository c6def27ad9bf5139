#pragma once
// The window's end of control from other programs: the window holds one of these and
// calls it at three points.
//
//   OnInitDialog, first:  if (!m_control.Attach()) { EndDialog(IDCANCEL); return FALSE; }
//   OnInitDialog, last:   m_control.Start();
//   after any change of selection or link state:  m_control.Changed();

#include <QObject>

#include <memory>

#include "ui/control/filter_control.h"
#include "ui/control/launch.h"

namespace tarvik::control {

class ControlService;

class WindowControl {
public:
    explicit WindowControl(FilterControl& window);
    ~WindowControl();

    // Goes on the session bus as the one running copy. False when another copy got there
    // first (two started at once): that copy has been handed this start's request, and
    // this window must close without showing. Without a bus the window runs alone.
    bool Attach();
    // The window is initialised: after the current event, the preset this start asked for
    // is selected as a click would, then calls held meanwhile are answered in order.
    void Start();
    void Changed();

    // Set by main() before the window exists: what this start asks of it.
    static void SetLaunchRequest(const LaunchRequest& request);
    // The exit status this start has earned beyond the window's own (a failed hand-over).
    static int ExitStatus();

private:
    FilterControl& m_window;
    std::unique_ptr<ControlService> m_service;
    // Ends the queued start with this object, should the window go before it runs.
    QObject m_context;
};

}  // namespace tarvik::control
