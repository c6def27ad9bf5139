/*
 * Runs each selection through Send, which sets the switch's two writes between the link's
 * BeginSend and EndSend, so that their outcome lands in the link state. Acts that may change what
 * is shown end in Announce, which compares a fresh snapshot with the last one told and stays
 * silent when they match. The watcher is kept in step with the port: Follow after an opening is
 * tried, Stop once the link is down. Finish and OnDeviceBack do nothing until Open has run.
 */
#include "core/kam_session.h"

#include <algorithm>

namespace tarvik {

KamSession::KamSession(platform::CommApi& comm) : m_port(comm), m_link(m_port), m_switch(m_port)
{
    // The starting state counts as already told, so the first notice waits for a real change.
    m_announced = Current();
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
    m_switch.m_nLowFreq[FilterSwitch::kRestoreEntry] = options.restoreMark;
    m_switch.m_nHighFreq[FilterSwitch::kRestoreEntry] = options.restoreSpace;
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

void KamSession::Select(int index)
{
    if (index < 0 || index >= kPresetCount)
        return;
    Send(index, true);
    Announce();
}

void KamSession::Restore()
{
    Send(FilterSwitch::kRestoreEntry, true);
    Announce();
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
    // The watcher lets go first, because a closed descriptor's number can be reused for another
    // file.
    if (m_watcher)
        m_watcher->Stop();
    m_link.Close();
}

void KamSession::OnReadable()
{
    m_link.OnReadable();
    StopIfClosed();
    Announce();
}

void KamSession::OnDeviceBack()
{
    if (!m_opened || m_finished || !m_link.MayComeBack())
        return;
    m_link.Reconnect(m_settings);
    if (m_link.IsOpen()) {
        // Follow has to precede the send: a hang-up during the send closes the port, and
        // StopIfClosed must have the last word.
        Follow();
        // The KAM starts again from whatever it had: give it what is shown, once.
        if (Selection() >= 0)
            Send(m_switch.m_nFilter, false);
    }
    Announce();
}

int KamSession::Selection() const
{
    const int entry = m_switch.m_nFilter;
    // The restore entry, 3, lies outside the presets and gives -1, so a returning device is sent
    // nothing after a restore.
    return entry >= 0 && entry < kPresetCount ? entry : -1;
}

Presets KamSession::CurrentPresets() const
{
    Presets presets;
    for (int i = 0; i < kPresetCount; ++i)
        presets[i] = {.caption = m_switch.m_strCaption[i],
                      .lowFreq = m_switch.m_nLowFreq[i],
                      .highFreq = m_switch.m_nHighFreq[i]};
    return presets;
}

void KamSession::Send(int entry, bool reopen)
{
    // When the reopening fails the send still goes on, so that EndSend can record the outcome.
    if (reopen && !m_link.IsOpen() && m_link.Reconnect(m_settings))
        Follow();
    m_link.BeginSend();
    m_switch.SelectFilter(entry);
    m_link.EndSend();
    StopIfClosed();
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

KamSession::Shown KamSession::Current() const
{
    return {.filter = m_switch.m_nFilter,
            .passBand = m_switch.m_strPassBand,
            .presets = CurrentPresets(),
            .restoreMark = m_switch.m_nLowFreq[FilterSwitch::kRestoreEntry],
            .restoreSpace = m_switch.m_nHighFreq[FilterSwitch::kRestoreEntry],
            .link = m_link.State()};
}

void KamSession::Announce()
{
    Shown now = Current();
    if (now == m_announced)
        return;
    // Stored before anyone is told, so an observer that calls back into the session is compared
    // with the new state.
    m_announced = std::move(now);
    // An observer may go (or come) while it is told; the others are told all the same.
    const std::vector<SessionObserver*> observers = m_observers;
    for (SessionObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->SessionChanged();
}

}  // namespace tarvik
