#pragma once
// Calls to the running copy, as the command line makes them: blocking, with a time
// limit, each answer sorted into what the caller's exit status needs to know.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QVariant>

namespace tarvik::control {

// How long a call waits for the running copy before giving up on it.
inline constexpr int kCallTimeoutMs = 5000;

struct CallResult {
    // Ending: the copy was ending and did not carry the call out.
    enum class Outcome { Ok, NoCopy, NoAnswer, NoBus, BadPreset, Refused, Ending };
    Outcome outcome = Outcome::Ok;
    QDBusMessage reply;
    QString message;  // one line, for the user, when not Ok
};

// The link text in this start's language, from the link's values as the running copy
// sent them (link_values.h); the copy's own text where they describe no state.
QString OwnLinkText(const QVariant& values, const QString& copysText);

// The exit status that goes with an outcome (see exit_status.h).
int ExitStatusOf(CallResult::Outcome outcome);

// What a switching call (SelectPreset, SelectPresetByName, Restore) came to: 0 only when
// the KAM acknowledged it; otherwise the status and one line that says why.
struct SwitchStatus {
    int status = 0;
    QString message;
};
SwitchStatus SwitchStatusOf(const CallResult& result);

// Makes sure the session bus can be found: DBUS_SESSION_BUS_ADDRESS, or else the user's
// bus socket in the runtime directory, $XDG_RUNTIME_DIR or /run/user/<uid> (then the
// address is set from it), so a cron job reaches the user's copy. False when neither
// exists, so nothing tries to start a bus of its own.
bool FindSessionBus();
// The user's bus socket FindSessionBus looks for.
QString SessionBusSocket();

class ControlClient {
public:
    explicit ControlClient(QDBusConnection connection, int timeoutMs = kCallTimeoutMs);

    // A method of the Filter interface.
    CallResult Call(const QString& member, const QList<QVariant>& args = {}) const;
    // Every property at once (a{sv}).
    CallResult GetProperties() const;
    const QDBusConnection& Connection() const { return m_connection; }

private:
    CallResult Send(QDBusMessage call) const;

    QDBusConnection m_connection;
    int m_timeoutMs;
};

}  // namespace tarvik::control
