#pragma once
// A copy of the program started for a caller that must not wait on it: a script or an
// SSTV program's macro asking for a preset while no copy runs.

#include <sys/types.h>

#include <QDBusConnection>
#include <QString>

namespace tarvik::control {

// How long a copy started here is given to come onto the bus.
inline constexpr int kStartTimeoutMs = 10000;

// A copy started apart from its caller: its process, and a small memory file that takes its
// standard error, so that a copy that ends before it comes onto the bus can say why.
struct StartedCopy {
    pid_t pid = -1;
    int log = -1;
    ~StartedCopy();
};

// Starts the program as a plain start would (its window where a display is reachable, no
// window otherwise), apart from this one's caller. Where a user manager runs the session,
// it starts the copy as the user unit (copy.pid stays -1: the unit owns it, and its journal
// says how it ended); otherwise this start spawns it detached: a session of its own,
// standard input and output on /dev/null, standard error in copy.log, no other descriptor
// of the caller's and / as its directory, so nothing of the caller (a terminal, a pipe a
// macro reads to its end, a lock, a mounted stick) is held by it. False, and why, when it
// could not be started.
bool StartCopy(const QDBusConnection& bus, StartedCopy& copy, QString& why);

// Waits until the started copy owns the service name, at most timeoutMs, watching its
// process all the while (where this start spawned it). Ended (why: the last line it wrote,
// or how it ended) when it ended before it came onto the bus.
enum class Arrival { OnBus, Ended, TimedOut };
Arrival WaitForStartedCopy(const QDBusConnection& connection, StartedCopy& copy, QString& why,
                           int timeoutMs = kStartTimeoutMs);

// Waits until a copy owns the service name on connection (running), or until none does,
// at most timeoutMs.
bool WaitForCopy(const QDBusConnection& connection, bool running = true, int timeoutMs = kStartTimeoutMs);

}  // namespace tarvik::control
