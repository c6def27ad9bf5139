#pragma once
// The KAM session: the port, the link over it, the filter switch and the restore pair, and
// the one sequence run on them: open, select (a link that is down is opened again first),
// reopen with new settings, reopen when the device comes back, the restore at the end and
// the close. A window, the bus service and a service without any window are its clients;
// none of them runs the sequence itself. Each act that changes what the session exposes
// is stated to its observers once, after the act, never from inside a send.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/filter_switch.h"
#include "core/kam_link.h"
#include "core/session_view.h"
#include "core/settings.h"
#include "platform/comm_api.h"
#include "serial/serial_port.h"

namespace tarvik {

// What a session asks of the event loop that drives it. The watcher hands what it sees
// back through KamSession::OnReadable, KamSession::OnWake and KamSession::OnDeviceBack.
class LinkWatcher {
public:
    virtual ~LinkWatcher() = default;
    // The link was opened, or failed to open: watch handle (kInvalidComm: none) for the
    // KAM's answers and a hang-up, and the directory of device for it coming back.
    virtual void Follow(platform::CommHandle handle, const std::string& device) = 0;
    // The descriptor is about to close, or has closed: watch it no more.
    virtual void Stop() = 0;
    // Wake the session (OnWake) when the followed descriptor takes output again, if
    // writable, and after after from now (negative: at no set time); each call replaces
    // the one before.
    virtual void Await(bool writable, std::chrono::milliseconds after) = 0;
};

class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    // The session now reads as view; change names the facts that differ from the view of
    // the notice before.
    virtual void SessionChanged(const SessionView& view, const SessionChange& change) = 0;
};

class KamSession {
public:
    // comm: the serial-comm functions the port is opened through; clock: what the link's
    // bounds are measured by.
    explicit KamSession(platform::CommApi& comm,
                        std::function<KamLink::Clock::time_point()> clock = KamLink::Clock::now);
    // Closes the port; sends nothing.
    ~KamSession();
    KamSession(const KamSession&) = delete;
    KamSession& operator=(const KamSession&) = delete;

    // At most one watcher; nullptr for none (nothing then reports answers or a return).
    void SetWatcher(LinkWatcher* watcher) { m_watcher = watcher; }
    void AddObserver(SessionObserver& observer);
    void RemoveObserver(SessionObserver& observer);

    // Takes the presets into the table and onto the captions, and the restore pair from
    // the options. The selection, its pass band and the KAM stay as they are.
    void ApplySettings(const Presets& presets, const Options& options);
    // Closes the port if it is open, then opens it with settings, which later reopenings
    // use too. A failure leaves the port closed; the result says which step and why.
    OpenResult Open(const PortSettings& settings);
    // Makes preset index (0 to kPresetCount - 1) current and sends it, as a click does.
    // The switch's id, whose outcome the view's switches tell; 0 for no such preset.
    SwitchId Select(int index);
    // Sends target now, as a click does: a preset, or the restore pair; nothing (0) for none.
    SwitchId Switch(SwitchTarget target);
    // The end of the session: the restore pair once, over the link as it is (nothing is
    // reopened). True when this call sent it; false before any Open or once it was sent.
    bool Finish();
    // Writes what is still queued (each line bounded), stops the watching and closes the
    // port.
    void Close();

    // From the watcher: the descriptor has something to read, or hung up.
    void OnReadable();
    // From the watcher: the descriptor takes output again, or the moment asked for came.
    void OnWake();
    // From the watcher: the link's device is there again. A link that is down for a
    // reason its device's return mends is opened, and the KAM gets the shown preset.
    void OnDeviceBack();

    // What the session shows, as its observers were last told.
    const SessionView& View() const { return m_view; }
    // The link's state this moment, for the link's watch; what is shown is View().link.
    const LinkState& Link() const { return m_link.State(); }
    // Whether the link is down for a reason a device coming back mends.
    bool LinkMayComeBack() const { return m_link.MayComeBack(); }

private:
    SwitchId Send(int entry, bool reopen);
    void Follow();
    void StopIfClosed();
    // Tells the watcher what the link waits for now.
    void Await();
    SessionView Current() const;
    // Tells every observer once when the state differs from what they were last told.
    void Announce();

    SerialPort m_port;
    KamLink m_link;
    FilterSwitch m_switch;
    PortSettings m_settings;
    LinkWatcher* m_watcher = nullptr;
    std::vector<SessionObserver*> m_observers;
    SessionView m_view;
    bool m_announcing = false;
    bool m_opened = false;    // Open ran: the table is filled, the restore is owed
    bool m_finished = false;  // the restore at the end went out
};

}  // namespace tarvik
