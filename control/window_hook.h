#pragma once
// The window's end of control from other programs, whatever carries their calls (the
// session bus on Linux). The window claims it first and has its run serve through it; what
// changes in the KAM session reaches the callers from the session.
//
//   OnInitDialog, first:  if (!m_control->Attach()) { EndDialog(IDCANCEL); return FALSE; }

#include <memory>

#include "control/session_control.h"
#include "control/session_run.h"
#include "core/kam_session.h"

namespace tarvik::control {

class WindowHook : public Serving {
public:
    // Becomes the one running copy. False when another copy got there first (two started at
    // once): that copy has been handed this start's request, and this window must close
    // without showing. Where nothing carries calls, the window runs alone.
    virtual bool Attach() = 0;
};

// The platform's hook for the window that shows session.
std::unique_ptr<WindowHook> NewWindowHook(KamSession& session, ControlledWindow& window);

}  // namespace tarvik::control
