#pragma once
// The run of a copy's KAM session, with a window or without one, written once: the
// settings taken and the port opened, other programs served, and at the end, however it
// comes, the callers still waiting answered before the restore pair goes out once.

#include <string>

#include "core/kam_session.h"
#include "core/settings.h"

namespace tarvik::control {

// What serves other programs while the copy runs: the bus service, where there is one.
class Serving {
public:
    virtual ~Serving() = default;
    // Calls are answered from now on: those held meanwhile first, in order.
    virtual void Start() = 0;
    // The copy is ending: calls still waiting for the KAM's answer are answered now.
    virtual void End() = 0;
};

class SessionRun {
public:
    SessionRun(KamSession& session, Serving& serving) : m_session(session), m_serving(serving) {}

    // The presets and the restore pair from settings, then the port; nothing is sent. A
    // failure leaves the port closed (the result says which step and why), and the
    // session runs on: a click or the device's return opens it again.
    OpenResult Open(const Settings& settings);
    // Other programs are served from now on.
    void Serve() { m_serving.Start(); }
    // The end: the callers still waiting are answered, then the KAM gets the restore pair,
    // unless restore is false (a window takes the KAM over as it is). True when this call
    // sent it; false also before Open and once it was sent.
    bool Finish(bool restore = true);
    // After a Finish that sent it: one line for the user when the restore pair could not
    // go out (the adapter gone, the line stalled), saying why; empty when it went out.
    std::string RestoreFailure() const;

private:
    KamSession& m_session;
    Serving& m_serving;
};

}  // namespace tarvik::control
