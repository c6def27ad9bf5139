/*
 * Carries the lines of each switch to the serial port and matches the KAM's answers back to the
 * switch that owns them. A line moves from m_outbox through Pump and Written to m_unanswered, and
 * leaves there by an answer in OnReadable, a deadline in OnWake, or Lost. Each of these updates
 * the owning Tracked entry, which Settle turns into an outcome. The caller frames the lines with
 * BeginSwitch and EndSwitch, then has to keep calling OnReadable and OnWake for later results to
 * arrive.
 */
#include "core/kam_link.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace tarvik {

namespace {

// Enough to take in a line's worth of answers at once without letting a device that never
// stops talking keep the caller from its other work.
constexpr size_t kReadPerCall = 64 * 1024;

std::string_view WithoutCr(std::string_view text)
{
    return text.ends_with('\r') ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

void KamLink::Down(LinkState::Kind kind, LinkProblem problem, int error, LockHolder holder)
{
    m_state.kind = kind;
    m_state.problem = problem;
    m_state.error = error;
    m_state.holder = std::move(holder);
}

LinkState KamLink::Now(LinkState::Kind kind) const
{
    // Problem and error stay at their defaults, so a new switch does not inherit the failure of
    // the one before.
    return {.kind = kind, .device = m_state.device, .port = m_state.port, .holder = {}};
}

OpenResult KamLink::Open(const PortSettings& settings)
{
    // What the KAM says from now on answers nothing written before.
    Lost();
    const OpenResult result = m_port.OpenPort(settings);
    m_state.device = m_port.Device();
    m_state.port = settings.port;
    // Kept apart from m_state, which the next BeginSwitch overwrites; Failed reads the reason here
    // for lines that meet the closed port.
    m_downProblem = result.Ok() ? LinkProblem::None : result.problem;
    m_downError = result.Ok() ? 0 : result.error;
    m_downHolder = result.Ok() ? LockHolder{} : result.holder;
    if (result.Ok())
        Down(LinkState::Kind::Ready, LinkProblem::None, 0);
    else
        Down(LinkState::Kind::Closed, result.problem, result.error, result.holder);
    return result;
}

void KamLink::Close()
{
    while (!m_outbox.empty()) {
        const Out out = m_outbox.front();
        m_outbox.pop_front();
        // Pump may have written the start of the line already, so only the text from sent on goes
        // out.
        if (m_port.WritePort(out.text.c_str() + out.sent))
            Written(out, m_clock());
        else
            Failed(out);
    }
    // Lines still unanswered will get no answer now, so a switch not settled yet becomes
    // Unconfirmed here instead of at its deadline.
    Lost();
    m_port.ClosePort();
}

bool KamLink::MayComeBack() const
{
    // While the state says BadSettings, Reconnect makes no attempt, whatever settings it is given.
    return !m_port.IsOpen() && m_state.problem != LinkProblem::BadSettings;
}

bool KamLink::Reconnect(const PortSettings& settings)
{
    if (MayComeBack())
        Open(settings);
    return m_port.IsOpen();
}

SwitchId KamLink::BeginSwitch(SwitchTarget target)
{
    Tracked tracked;
    // Counted up first, so the first id is 1 and 0 stays free to mean no switch.
    tracked.outcome = {.id = ++m_lastSwitch, .target = target, .state = Now(LinkState::Kind::Sent)};
    m_switches.push_back(tracked);
    // A caller whose switch falls out here hears of it as unconfirmed.
    if (m_switches.size() > kKeptSwitches)
        m_switches.pop_front();
    m_state = tracked.outcome.state;
    return tracked.outcome.id;
}

void KamLink::WriteLine(const char* text)
{
    // Outside a BeginSwitch and EndSwitch pair a line has no owner to report to, so it is dropped.
    if (m_switches.empty() || m_switches.back().ended)
        return;
    ++m_switches.back().lines;
    m_outbox.push_back({.id = ++m_lastLine, .owner = m_switches.back().outcome.id, .text = text});
    Pump(m_clock());
}

void KamLink::EndSwitch()
{
    if (m_switches.empty())
        return;
    // With only the first line written, lines and written are both 1; this flag is what tells
    // Settle a whole pair from half of one.
    m_switches.back().ended = true;
    Settle(m_switches.back());
    // An answer can be in before the window gets to it.
    OnReadable();
}

void KamLink::Pump(Clock::time_point now)
{
    while (!m_outbox.empty()) {
        Out& out = m_outbox.front();
        if (!out.begun) {
            // The write bound runs from the first attempt at a line, not from its queueing, so
            // time spent behind a slow line does not count against it.
            out.begun = true;
            out.since = now;
        }
        const SerialPort::LineStep step = m_port.WriteStep(out.text, out.sent, out.since, now);
        if (step == SerialPort::LineStep::Waiting)
            return;
        // Copied and popped before the handlers run: Failed can call Pump again, which changes the
        // queue and would leave the reference dangling.
        const Out done = out;
        m_outbox.pop_front();
        if (step == SerialPort::LineStep::Written)
            Written(done, now);
        else
            Failed(done);
    }
}

void KamLink::Written(const Out& out, Clock::time_point now)
{
    // KamAnswers splits its input at CR, so an echo never holds one; with the CR left on, no echo
    // would match this line.
    m_answers.Expect(out.id, WithoutCr(out.text));
    // The bound is the same for every line, so the queue stays ordered by due time and OnWake and
    // NextWake need only look at its front.
    m_unanswered.push_back({out.id, out.owner, now + kAnswerBound});
    if (Tracked* tracked = Find(out.owner)) {
        ++tracked->written;
        Settle(*tracked);
    }
}

void KamLink::Failed(const Out& out)
{
    const PortResult& failure = m_port.LastIo();
    // A closed port keeps the reason it closed for; anything else failed now.
    const bool keepReason = !m_port.IsOpen() && failure.error == EBADF && m_downProblem != LinkProblem::None;
    const LinkProblem problem = keepReason ? m_downProblem : failure.problem;
    const int error = keepReason ? m_downError : failure.error;
    LockHolder holder = keepReason ? m_downHolder : LockHolder{};
    // Only the first failure is recorded; if both lines fail, the reason of the first stands.
    if (Tracked* tracked = Find(out.owner); tracked && !tracked->failed) {
        tracked->failed = true;
        tracked->failure = Now(LinkState::Kind::NotSent);
        tracked->failure.problem = problem;
        tracked->failure.error = error;
        tracked->failure.holder = holder;
        Settle(*tracked);
    }
    if (m_port.IsOpen() && problem == LinkProblem::HungUp) {
        m_port.ClosePort();
        // Set before the Pump below, where each remaining line comes back through Failed and can
        // take over this reason. The port is closed by then, so those calls do not enter this
        // branch again.
        m_downProblem = problem;
        m_downError = error;
        m_downHolder = holder;
        // The lines still queued meet the closed port and fail for the reason it closed.
        Lost();
        Pump(m_clock());
    }
}

void KamLink::Lost()
{
    // Lines still in m_outbox are left alone; the callers deal with those themselves.
    m_answers.Forget();
    m_late.clear();
    std::deque<Unanswered> unanswered;
    unanswered.swap(m_unanswered);
    for (const Unanswered& line : unanswered)
        if (Tracked* tracked = Find(line.owner)) {
            tracked->expired = true;
            Settle(*tracked);
        }
}

KamLink::Tracked* KamLink::Find(SwitchId id)
{
    // Null for a switch already pushed out by kKeptSwitches. Its lines are still written and
    // matched, but their results go nowhere.
    const auto it = std::find_if(m_switches.begin(), m_switches.end(),
                                 [id](const Tracked& t) { return t.outcome.id == id; });
    return it == m_switches.end() ? nullptr : &*it;
}

void KamLink::Settle(Tracked& tracked)
{
    using Kind = LinkState::Kind;
    SwitchOutcome& outcome = tracked.outcome;
    // Updated even after the outcome is settled: a switch refused on its first line may still have
    // its second one written.
    outcome.wentOut = tracked.ended && tracked.written == tracked.lines;
    if (outcome.Settled())
        return;
    // The order is the precedence: a failed write outranks a refusal, and a refusal does not wait
    // for the other line. With two lines written, one "EH?" settles the switch as Refused, while
    // one plain answer leaves it Sent.
    if (tracked.failed)
        outcome.state = tracked.failure;
    else if (tracked.refused)
        outcome.state.kind = Kind::Refused;
    else if (outcome.wentOut && tracked.answered == tracked.lines)
        outcome.state.kind = Kind::Acknowledged;
    else if (tracked.expired)
        outcome.state.kind = Kind::Unconfirmed;
    // The link reads as its latest switch came out, once it did.
    if (outcome.Settled() && &tracked == &m_switches.back())
        m_state = outcome.state;
}

void KamLink::Late(Tracked& tracked)
{
    // Only the newest switch may correct the link's state, and only while that reads Unconfirmed,
    // so a later Closed is not overwritten. The switch's own outcome stays as its caller was told.
    if (&tracked != &m_switches.back() || tracked.outcome.state.kind != LinkState::Kind::Unconfirmed ||
        m_state.kind != LinkState::Kind::Unconfirmed)
        return;
    if (tracked.refused)
        m_state.kind = LinkState::Kind::Refused;
    else if (tracked.answered == tracked.lines)
        m_state.kind = LinkState::Kind::Acknowledged;
}

bool KamLink::OnReadable()
{
    if (!m_port.IsOpen())
        return false;
    const LinkState before = m_state;
    std::string answer;
    // Whatever was read is fed to m_answers even when the port reports its end, so those answers
    // count before Lost forgets the waiting lines.
    const bool alive = m_port.ReadPort(answer, kReadPerCall);
    for (const KamAnswers::Answer& a : m_answers.Feed(answer)) {
        const auto answers = [&a](const Unanswered& u) { return u.id == a.line; };
        auto line = std::find_if(m_unanswered.begin(), m_unanswered.end(), answers);
        const bool late = line == m_unanswered.end();
        // The iterator must be erased from the queue it was found in, so from follows the same
        // choice as the search.
        std::deque<Unanswered>& from = late ? m_late : m_unanswered;
        if (late && (line = std::find_if(m_late.begin(), m_late.end(), answers)) == m_late.end())
            continue;
        const SwitchId owner = line->owner;
        from.erase(line);
        if (Tracked* tracked = Find(owner)) {
            ++tracked->answered;
            tracked->refused = tracked->refused || a.refused;
            if (late)
                Late(*tracked);
            else
                Settle(*tracked);
        }
    }
    if (!alive) {
        // The reason is stored before Pump, where queued lines that fail may need it. Down comes
        // last because settling those switches can overwrite m_state.
        m_downProblem = m_port.LastIo().problem;
        m_downError = m_port.LastIo().error;
        m_downHolder = {};
        Lost();
        Pump(m_clock());
        Down(LinkState::Kind::Closed, m_downProblem, m_downError);
    }
    return !(m_state == before);
}

void KamLink::OnWake()
{
    const Clock::time_point now = m_clock();
    Pump(now);
    // A deadline equal to now has passed: a line written at 5000 ms expires at 6000 ms.
    while (!m_unanswered.empty() && m_unanswered.front().due <= now) {
        const SwitchId owner = m_unanswered.front().owner;
        // Kept rather than dropped, so that an answer after the bound can still reach Late. The
        // cap equals what KamAnswers holds, since a line let go there is never answered.
        m_late.push_back(m_unanswered.front());
        m_unanswered.pop_front();
        if (m_late.size() > KamAnswers::kMaxWaiting)
            m_late.pop_front();
        if (Tracked* tracked = Find(owner)) {
            tracked->expired = true;
            Settle(*tracked);
        }
    }
}

std::chrono::milliseconds KamLink::NextWake() const
{
    std::optional<Clock::time_point> next;
    // The start time is set only once a line is begun, so an unbegun line has no bound to wait
    // for.
    if (!m_outbox.empty() && m_outbox.front().begun)
        next = m_outbox.front().since + std::chrono::milliseconds(SerialPort::kWriteBoundMs);
    // The earlier moment wins: a write bound at 1400 ms and an answer due at 1200 ms give 1200 ms.
    if (!m_unanswered.empty() && (!next || m_unanswered.front().due < *next))
        next = m_unanswered.front().due;
    if (!next)
        return std::chrono::milliseconds(-1);
    // Rounded up, so the wake does not come a moment before what it is for.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - m_clock());
    // A moment already past gives 0, an immediate wake, because a negative result means there is
    // nothing to wait for.
    return std::max(left, std::chrono::milliseconds(0));
}

std::vector<SwitchOutcome> KamLink::Switches() const
{
    // Copies, so the caller's list stays valid when later switches push old ones out.
    std::vector<SwitchOutcome> outcomes;
    for (const Tracked& tracked : m_switches)
        outcomes.push_back(tracked.outcome);
    return outcomes;
}

}  // namespace tarvik
