#pragma once
// The link to the KAM as the operator must see it: whether the port is open, whether the
// last selection went out, and whether the KAM heard or refused it. A selection that did
// not reach the KAM never looks like one that did. The link opens itself again on demand
// (a click while it is down) and when its device comes back.

#include <string>

#include "core/kam_answers.h"
#include "serial/serial_port.h"

namespace tarvik {

using platform::LinkProblem;
using platform::LockHolder;

struct LinkState {
    enum class Kind {
        Closed,        // not open (never opened, or it hung up): problem says why
        Ready,         // open, nothing sent since it opened
        Sent,          // the last selection went out; the KAM said nothing (yet)
        Acknowledged,  // ... and the KAM echoed it or prompted
        Refused,       // ... and the KAM answered "EH?"
        NotSent,       // the last selection did not (wholly) go out: problem says why
    };
    Kind kind = Kind::Closed;
    LinkProblem problem = LinkProblem::None;
    int error = 0;           // the errno behind the problem
    std::string device;      // the device path it concerns
    int port = 0;            // the port setting: 0 is COM1
    LockHolder holder;       // who holds the device, for Busy where the system tells

    bool operator==(const LinkState&) const = default;
};

class KamLink {
public:
    explicit KamLink(SerialPort& port) : m_port(port) {}

    // Opens the port with settings; the state says Ready, or Closed and why.
    OpenResult Open(const PortSettings& settings);
    // Closes the port; the state keeps what it last said.
    void Close() { m_port.ClosePort(); }
    // Before a selection: a link that is down (and not for its settings) is opened again.
    // True when the port is open now.
    bool Reconnect(const PortSettings& settings);
    // Around a selection's two commands.
    void BeginSend();
    void EndSend();
    // The device has something to say or hung up: reads what is there (a bounded amount,
    // so a chattering device cannot hold the caller). True when the state changed.
    bool OnReadable();
    // Whether a reopening may help: the link is down for a reason a device coming back mends.
    bool MayComeBack() const;

    const LinkState& State() const { return m_state; }
    bool IsOpen() const { return m_port.IsOpen(); }
    platform::CommHandle Handle() const { return m_port.Handle(); }

private:
    void Down(LinkState::Kind kind, LinkProblem problem, int error, LockHolder holder = {});

    SerialPort& m_port;
    KamAnswers m_answers;
    LinkState m_state;
};

}  // namespace tarvik
