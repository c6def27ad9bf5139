#include "core/kam_session.h"

#include <algorithm>

namespace tarvik {

KamSession::KamSession(platform::CommApi& comm, std::function<KamLink::Clock::time_point()> clock)
    : m_port(comm), m_link(m_port, std::move(clock)), m_switch(m_link)
{
    m_view = Current();
}

KamSession::~KamSession()
{
    Close();
}

void KamSession::AddObserver(SessionObserver& observer)
{
    m_observers.push_back(&observer);
}

void KamSession::RemoveObserver(SessionObserver& observer)
{
    std::erase(m_observers, &observer);
}

void KamSession::ApplySettings(const Presets& presets, const Options& options)
{
    m_switch.ApplyPresets(presets);
    m_switch.ApplyRestorePair({.mark = options.restoreMark, .space = options.restoreSpace});
    Announce();
}

OpenResult KamSession::Open(const PortSettings& settings)
{
    Close();
    m_settings = settings;
    const OpenResult result = m_link.Open(settings);
    // Set even when the opening failed, so that OnDeviceBack can still bring the link up later.
    m_opened = true;
    Follow();
    Announce();
    return result;
}

SwitchId KamSession::Select(int index)
{
    if (index < 0 || index >= kPresetCount)
        return 0;
    const SwitchId id = Send(index, true);
    Announce();
    return id;
}

SwitchId KamSession::Switch(SwitchTarget target)
{
    if (target.IsPreset())
        return Select(target.Preset());
    if (!target.IsRestore())
        return 0;
    const SwitchId id = Send(FilterSwitch::kRestoreEntry, true);
    Announce();
    return id;
}

bool KamSession::Finish()
{
    if (!m_opened || m_finished)
        return false;
    // Set before the send and whatever its outcome: the restore is not tried twice, and
    // OnDeviceBack leaves the link alone from here on.
    m_finished = true;
    Send(FilterSwitch::kRestoreEntry, false);
    Announce();
    return true;
}

void KamSession::Close()
{
    // What is still queued goes out before the port closes: nothing needs the loop now.
    m_link.Close();
    if (m_watcher) {
        m_watcher->Stop();
        m_watcher->Await(false, std::chrono::milliseconds(-1));
    }
}

void KamSession::OnReadable()
{
    m_link.OnReadable();
    StopIfClosed();
    Await();
    Announce();
}

void KamSession::OnWake()
{
    m_link.OnWake();
    StopIfClosed();
    Await();
    Announce();
}

void KamSession::OnDeviceBack()
{
    if (!m_opened || m_finished || !m_link.MayComeBack())
        return;
    m_link.Reconnect(m_settings);
    if (m_link.IsOpen()) {
        Follow();
        // The KAM starts again from whatever it had: give it what is shown, once (the
        // restore pair too, which may not have gone out before).
        if (const SwitchTarget shown = m_switch.Target(); shown.IsPreset())
            Send(shown.Preset(), false);
        else if (shown.IsRestore())
            Send(FilterSwitch::kRestoreEntry, false);
    }
    Announce();
}

SwitchId KamSession::Send(int entry, bool reopen)
{
    if (reopen && !m_link.IsOpen() && m_link.Reconnect(m_settings))
        Follow();
    const SwitchId id = m_link.BeginSwitch(entry == FilterSwitch::kRestoreEntry ? SwitchTarget::ForRestore()
                                                                                : SwitchTarget::ForPreset(entry));
    m_switch.SelectFilter(entry);
    m_link.EndSwitch();
    StopIfClosed();
    Await();
    return id;
}

void KamSession::Await()
{
    if (m_watcher)
        m_watcher->Await(m_link.IsOpen() && m_link.WantsWritable(), m_link.NextWake());
}

void KamSession::Follow()
{
    if (m_watcher)
        m_watcher->Follow(m_link.Handle(), m_link.State().device);
}

void KamSession::StopIfClosed()
{
    if (!m_link.IsOpen() && m_watcher)
        m_watcher->Stop();
}

SessionView KamSession::Current() const
{
    return {.shown = m_switch.Target(),
            .passBand = m_switch.PassBand(),
            .presets = m_switch.GetPresets(),
            .restorePair = m_switch.GetRestorePair(),
            .link = m_link.State(),
            .switches = m_link.Switches()};
}

void KamSession::Announce()
{
    // An act from inside a notice is told once this notice has reached everyone: every
    // observer hears the changes in the order they happened, and the last view it got is
    // the session as it is.
    if (m_announcing)
        return;
    m_announcing = true;
    for (SessionView now = Current(); now != m_view; now = Current()) {
        const SessionChange change = Differences(m_view, now);
        m_view = std::move(now);
        // An observer may go (or come) while it is told; the others are told all the same.
        const std::vector<SessionObserver*> observers = m_observers;
        for (SessionObserver* observer : observers)
            if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
                observer->SessionChanged(m_view, change);
    }
    m_announcing = false;
}

}  // namespace tarvik
