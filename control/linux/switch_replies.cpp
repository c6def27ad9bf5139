#include "control/linux/switch_replies.h"

#include <algorithm>
#include <iterator>

#include "words/link_text.h"

namespace tarvik::control {

namespace {

// For each state, in the order of LinkState::Kind: its word for programs, and the outcome
// it is for a switch that settled in it.
struct KindWords {
    LinkState::Kind kind;
    const char* word;
    const char* outcome;
};
constexpr KindWords kKindWords[] = {
    {LinkState::Kind::Closed, "down", kNotSent},
    {LinkState::Kind::Ready, "ready", kNotSent},
    {LinkState::Kind::Sent, "sent", kUnconfirmed},
    {LinkState::Kind::Acknowledged, kAcknowledged, kAcknowledged},
    {LinkState::Kind::Refused, kRefused, kRefused},
    {LinkState::Kind::NotSent, kNotSent, kNotSent},
    {LinkState::Kind::Unconfirmed, kUnconfirmed, kUnconfirmed},
};

constexpr bool InKindOrder()
{
    for (size_t i = 0; i < std::size(kKindWords); ++i)
        if (static_cast<size_t>(kKindWords[i].kind) != i)
            return false;
    return true;
}
static_assert(InKindOrder() && std::size(kKindWords) == static_cast<size_t>(LinkState::Kind::Unconfirmed) + 1);

const KindWords& WordsOf(LinkState::Kind kind)
{
    const auto i = static_cast<size_t>(kind);
    return i < std::size(kKindWords) ? kKindWords[i] : kKindWords[0];
}

QString TextOf(const LinkState& state)
{
    return QString::fromStdString(LinkStateText(state));
}

}  // namespace

const char* LinkWord(LinkState::Kind kind)
{
    return WordsOf(kind).word;
}

SwitchReplies::SwitchReplies(std::function<void(const QDBusMessage&)> send) : m_send(std::move(send)) {}

SwitchReplies::~SwitchReplies()
{
    Flush(m_lastText);
}

bool SwitchReplies::Settle(const QDBusMessage& call, SwitchId id, const SessionView& view)
{
    m_lastText = TextOf(view.link);
    const auto it = std::find_if(view.switches.begin(), view.switches.end(),
                                 [id](const SwitchOutcome& s) { return s.id == id; });
    if (it == view.switches.end()) {
        Answer(call, kUnconfirmed, m_lastText);
        return true;
    }
    if (!it->Settled())
        return false;
    Answer(call, WordsOf(it->state.kind).outcome, TextOf(it->state));
    return true;
}

void SwitchReplies::Add(const QDBusMessage& call, SwitchId id, const SessionView& view)
{
    if (!Settle(call, id, view))
        m_waiting.push_back({call, id});
}

void SwitchReplies::Update(const SessionView& view)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
        it = Settle(it->call, it->id, view) ? m_waiting.erase(it) : std::next(it);
}

void SwitchReplies::Flush(const QString& text)
{
    std::list<Held> waiting;
    waiting.swap(m_waiting);
    for (const Held& held : waiting)
        Answer(held.call, kUnconfirmed, text);
}

void SwitchReplies::Answer(const QDBusMessage& call, const char* word, const QString& text)
{
    m_send(call.createReply(QList<QVariant>{QString::fromLatin1(word), text}));
}

}  // namespace tarvik::control
