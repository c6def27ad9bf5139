#pragma once
// A copy of the program started for a caller that must not wait on it: a script or an
// SSTV program's macro asking for a preset while no copy runs.

#include <QDBusConnection>
#include <QString>

namespace tarvik::control {

// How long a copy started here is given to come onto the bus.
inline constexpr int kStartTimeoutMs = 10000;

// Starts the program as a plain start would (its window where a display is reachable, no
// window otherwise), apart from this one's caller. Where a user manager runs the session,
// it starts the copy as the user unit; otherwise this start spawns it detached: a session
// of its own, every standard stream on /dev/null, no other descriptor of the caller's and
// / as its directory, so nothing of the caller (a terminal, a pipe a macro reads to its
// end, a lock, a mounted stick) is held by it. False, and why, when it could not be started.
bool StartCopy(const QDBusConnection& bus, QString& why);

// Waits until a copy owns the service name on connection (running), or until none does,
// at most timeoutMs.
bool WaitForCopy(const QDBusConnection& connection, bool running = true, int timeoutMs = kStartTimeoutMs);

}  // namespace tarvik::control
