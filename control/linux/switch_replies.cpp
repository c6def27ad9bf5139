/*
 * Matches each held call to the switch made for it and replies once the session view shows that
 * switch as settled. New calls and later views go through the same Settle step, which either
 * answers or leaves the call waiting; Flush empties the list without waiting for outcomes.
 */
#include "control/linux/switch_replies.h"

#include <algorithm>
#include <iterator>

#include "control/linux/link_values.h"
#include "words/link_text.h"

namespace tarvik::control {

namespace {

// The outcome a switch is for that settled in a state, in the order of LinkState::Kind.
constexpr const char* kOutcomes[] = {kNotSent, kNotSent, kUnconfirmed, kAcknowledged, kRefused, kNotSent, kUnconfirmed};
static_assert(std::size(kOutcomes) == static_cast<size_t>(LinkState::Kind::Unconfirmed) + 1);

const char* OutcomeOf(LinkState::Kind kind)
{
    const auto i = static_cast<size_t>(kind);
    return i < std::size(kOutcomes) ? kOutcomes[i] : kNotSent;
}

}  // namespace

SwitchReplies::SwitchReplies(std::function<void(const QDBusMessage&)> send) : m_send(std::move(send)) {}

SwitchReplies::~SwitchReplies()
{
    Flush(m_last);
}

bool SwitchReplies::Settle(const QDBusMessage& call, SwitchId id, const SessionView& view)
{
    // Kept even when nothing settles, so the destructor can flush with the latest state seen here.
    m_last = view.link;
    const auto it = std::find_if(view.switches.begin(), view.switches.end(),
                                 [id](const SwitchOutcome& s) { return s.id == id; });
    if (it == view.switches.end()) {
        Answer(call, kUnconfirmed, m_last);
        return true;
    }
    if (!it->Settled())
        return false;
    // The reply carries the switch's own state, which can differ from the link's current one.
    Answer(call, OutcomeOf(it->state.kind), it->state);
    return true;
}

void SwitchReplies::Add(const QDBusMessage& call, SwitchId id, const SessionView& view)
{
    if (!Settle(call, id, view))
        m_waiting.push_back({call, id});
}

void SwitchReplies::Update(const SessionView& view)
{
    // erase returns the next element, so removing an answered call does not skip one.
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
        it = Settle(it->call, it->id, view) ? m_waiting.erase(it) : std::next(it);
}

void SwitchReplies::Flush(const LinkState& link)
{
    // The list is emptied before the first reply goes out, so a call back into this object from
    // m_send finds nothing to answer twice.
    std::list<Held> waiting;
    waiting.swap(m_waiting);
    for (const Held& held : waiting)
        Answer(held.call, kUnconfirmed, link);
}

void SwitchReplies::Answer(const QDBusMessage& call, const char* word, const LinkState& state)
{
    m_send(call.createReply(QList<QVariant>{QString::fromLatin1(word), QString::fromStdString(LinkStateText(state)),
                                            LinkValues(state)}));
}

}  // namespace tarvik::control
