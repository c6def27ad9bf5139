#include "control/dbus/switch_replies.h"

#include <QTimer>

#include <iterator>

namespace tarvik::control {

namespace {

// For each state, in the order of LinkState::Kind: its word for programs, and the outcome
// it settles for a switch (none while the KAM's answer may still come).
struct KindWords {
    LinkState::Kind kind;
    const char* word;
    const char* settles;
};
constexpr KindWords kKindWords[] = {
    // Written, then the device went: whether the KAM took the commands is unknown.
    {LinkState::Kind::Closed, "down", kUnconfirmed},
    {LinkState::Kind::Ready, "ready", nullptr},
    {LinkState::Kind::Sent, "sent", nullptr},
    {LinkState::Kind::Acknowledged, kAcknowledged, kAcknowledged},
    {LinkState::Kind::Refused, kRefused, kRefused},
    {LinkState::Kind::NotSent, kNotSent, kNotSent},
};

constexpr bool InKindOrder()
{
    for (size_t i = 0; i < std::size(kKindWords); ++i)
        if (static_cast<size_t>(kKindWords[i].kind) != i)
            return false;
    return true;
}
static_assert(InKindOrder() && std::size(kKindWords) == static_cast<size_t>(LinkState::Kind::NotSent) + 1);

const KindWords& WordsOf(LinkState::Kind kind)
{
    const auto i = static_cast<size_t>(kind);
    return i < std::size(kKindWords) ? kKindWords[i] : kKindWords[0];
}

const char* Settled(const LinkState& state)
{
    return WordsOf(state.kind).settles;
}

}  // namespace

const char* LinkWord(LinkState::Kind kind)
{
    return WordsOf(kind).word;
}

SwitchReplies::SwitchReplies(std::function<void(const QDBusMessage&)> send, std::chrono::milliseconds bound)
    : m_send(std::move(send)), m_bound(bound)
{
}

SwitchReplies::~SwitchReplies()
{
    Flush(m_lastText);
}

void SwitchReplies::Begin(SwitchTarget target)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->target == target) {
            ++it;
            continue;
        }
        const QDBusMessage call = it->call;
        it = m_waiting.erase(it);
        Answer(call, kUnconfirmed, m_lastText);
    }
}

void SwitchReplies::Add(const QDBusMessage& call, SwitchTarget target, const LinkState& state, const QString& text)
{
    m_lastText = text;
    // A port that never opened fails before anything was written: not sent, whatever else.
    const char* settled = state.kind == LinkState::Kind::Closed ? kNotSent : Settled(state);
    if (settled) {
        Answer(call, settled, text);
        return;
    }
    auto deadline = std::make_unique<QTimer>();
    deadline->setSingleShot(true);
    QTimer* timer = deadline.get();
    m_waiting.push_back({call, target, std::move(deadline)});
    const auto held = std::prev(m_waiting.end());
    QObject::connect(timer, &QTimer::timeout, this, [this, held] {
        const QDBusMessage waiting = held->call;
        // The timer is in the middle of its own signal: it goes once that is over.
        held->deadline.release()->deleteLater();
        m_waiting.erase(held);
        Answer(waiting, kUnconfirmed, m_lastText);
    });
    timer->start(m_bound);
}

void SwitchReplies::Update(SwitchTarget target, const LinkState& state, const QString& text)
{
    const QString before = m_lastText;
    m_lastText = text;
    const char* settled = Settled(state);
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const bool other = it->target != target;
        if (!other && !settled) {
            ++it;
            continue;
        }
        const QDBusMessage call = it->call;
        it = m_waiting.erase(it);
        Answer(call, other ? kUnconfirmed : settled, other ? before : text);
    }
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
