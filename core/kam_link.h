#pragma once
// The link to the KAM as the operator must see it: whether the port is open, whether the
// last selection went out, and whether the KAM heard or refused it. Every switch keeps an
// outcome of its own, settled by the KAM's answers to its own two lines: a selection that
// did not reach the KAM never looks like one that did, and an answer to one switch is never
// taken for another's. Lines go out without waiting: what the port does not take at once
// waits in order for room, each line bounded as the port bounds it. The link opens itself
// again on demand (a click while it is down) and when its device comes back.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/kam_answers.h"
#include "core/line_writer.h"
#include "core/switch_target.h"
#include "serial/serial_port.h"

namespace tarvik {

using platform::LinkProblem;
using platform::LockHolder;

struct LinkState {
    enum class Kind {
        Closed,        // not open (never opened, or it hung up): problem says why
        Ready,         // open, nothing sent since it opened
        Sent,          // the last selection is going out or went out; its answer may still come
        Acknowledged,  // ... and the KAM answered both of its lines
        Refused,       // ... and the KAM answered one of them "EH?"
        NotSent,       // the last selection did not (wholly) go out: problem says why
        Unconfirmed,   // it went out, and the KAM did not answer it within kAnswerBound
    };
    Kind kind = Kind::Closed;
    LinkProblem problem = LinkProblem::None;
    int error = 0;           // the errno behind the problem
    std::string device;      // the device path it concerns
    int port = 0;            // the port setting: 0 is COM1
    LockHolder holder;       // who holds the device, for Busy where the system tells

    bool operator==(const LinkState&) const = default;
};

// One switch and what became of it, as its caller is told.
using SwitchId = std::uint64_t;  // 0: no switch
struct SwitchOutcome {
    SwitchId id = 0;
    SwitchTarget target{};
    // Sent while its answer may still come; then Acknowledged, Refused, NotSent or
    // Unconfirmed, for good.
    LinkState state{};
    bool wentOut = false;  // both lines were written

    bool Settled() const { return state.kind != LinkState::Kind::Sent; }
    bool operator==(const SwitchOutcome&) const = default;
};

class KamLink : public LineWriter {
public:
    using Clock = SerialPort::Clock;
    // How long after a line was written its answer is waited for.
    static constexpr std::chrono::milliseconds kAnswerBound{1000};
    // The latest switches whose outcomes are kept for their callers.
    static constexpr size_t kKeptSwitches = 16;

    explicit KamLink(SerialPort& port, std::function<Clock::time_point()> clock = Clock::now)
        : m_port(port), m_clock(std::move(clock))
    {
    }

    // Opens the port with settings; the state says Ready, or Closed and why. What was
    // waiting for an answer gets none from now on.
    OpenResult Open(const PortSettings& settings);
    // Writes what is still queued, each line bounded as the port bounds it (the one place
    // the link waits: the end of a session or a reopening), then closes the port. The
    // state keeps what it last said.
    void Close();
    // Before a selection: a link that is down (and not for its settings) is opened again.
    // True when the port is open now.
    bool Reconnect(const PortSettings& settings);
    // A switch to target begins: the lines written until EndSwitch are its pair.
    SwitchId BeginSwitch(SwitchTarget target);
    // Queues the line for the switch begun and writes what the port takes now.
    void WriteLine(const char* text) override;
    void EndSwitch();
    // The device has something to say or hung up: reads what is there (a bounded amount,
    // so a chattering device cannot hold the caller). True when the state changed.
    bool OnReadable();
    // Room to write, or the moment NextWake asked for: writes what the port takes and
    // settles what fell due.
    void OnWake();
    // Whether a line waits for room to be written.
    bool WantsWritable() const { return !m_outbox.empty(); }
    // How long until something falls due (a line's bound, an answer's); negative: nothing.
    std::chrono::milliseconds NextWake() const;
    // Whether a reopening may help: the link is down for a reason a device coming back mends.
    bool MayComeBack() const;

    const LinkState& State() const { return m_state; }
    // The latest switches, oldest first.
    std::vector<SwitchOutcome> Switches() const;
    bool IsOpen() const { return m_port.IsOpen(); }
    platform::CommHandle Handle() const { return m_port.Handle(); }

private:
    struct Tracked {
        SwitchOutcome outcome;
        int lines = 0;
        int written = 0;
        int answered = 0;
        bool ended = false;    // every line of the pair was handed over
        bool refused = false;
        bool expired = false;  // a line of it got no answer in time
        bool failed = false;   // a line of it could not be written: failure says why
        LinkState failure{};
    };
    struct Out {
        KamAnswers::LineId id;
        SwitchId owner;
        std::string text;
        size_t sent = 0;
        bool begun = false;
        Clock::time_point since{};
    };
    struct Unanswered {
        KamAnswers::LineId id;
        SwitchId owner;
        Clock::time_point due;
    };

    void Down(LinkState::Kind kind, LinkProblem problem, int error, LockHolder holder = {});
    void Pump(Clock::time_point now);
    void Written(const Out& out, Clock::time_point now);
    void Failed(const Out& out);
    // The port closed (or opened anew): no answer comes to what was written before.
    void Lost();
    void Settle(Tracked& tracked);
    // The KAM answered a line after its second: the caller was told, the link shows it.
    void Late(Tracked& tracked);
    Tracked* Find(SwitchId id);
    LinkState Now(LinkState::Kind kind) const;

    SerialPort& m_port;
    std::function<Clock::time_point()> m_clock;
    KamAnswers m_answers;
    LinkState m_state;
    // Why the port went down, for the lines that meet it closed.
    LinkProblem m_downProblem = LinkProblem::None;
    int m_downError = 0;
    LockHolder m_downHolder;
    std::deque<Tracked> m_switches;
    std::deque<Out> m_outbox;           // lines not yet wholly written, in order
    std::deque<Unanswered> m_unanswered;  // written lines, in order, waiting for their answer
    std::deque<Unanswered> m_late;        // ... whose second passed; the KAM may still read them
    SwitchId m_lastSwitch = 0;
    KamAnswers::LineId m_lastLine = 0;
};

}  // namespace tarvik
