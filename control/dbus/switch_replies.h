#pragma once
// The replies to calls that switch the filter (SelectPreset, SelectPresetByName, Restore):
// each is answered once its outcome is known, as a stable word and the link's text:
//
//   acknowledged  the KAM echoed the commands or prompted after them
//   refused       the KAM answered "EH?"
//   not-sent      the commands did not (wholly) go out; the text says why
//   unconfirmed   they went out, but the KAM said nothing within kAnswerBound of the
//                 write's end (a KAM with echo off, a line that lost the KAM), or a later
//                 switch or the program's end came first
//
// A call whose outcome is not known yet is held; the caller waits for its reply.

#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <list>
#include <memory>

#include "core/kam_link.h"
#include "core/session_view.h"

class QTimer;

namespace tarvik::control {

// The words of the replies.
inline constexpr const char* kAcknowledged = "acknowledged";
inline constexpr const char* kRefused = "refused";
inline constexpr const char* kNotSent = "not-sent";
inline constexpr const char* kUnconfirmed = "unconfirmed";

// How long after a switch's last byte was written the KAM's answer is waited for.
inline constexpr std::chrono::milliseconds kAnswerBound{1000};

// The link state in a stable word for programs: down, ready, sent, acknowledged, refused,
// not-sent.
const char* LinkWord(LinkState::Kind kind);

class SwitchReplies : public QObject {
public:
    // send puts a reply on the bus.
    explicit SwitchReplies(std::function<void(const QDBusMessage&)> send,
                           std::chrono::milliseconds bound = kAnswerBound);
    // Answers what is still waiting (unconfirmed).
    ~SwitchReplies() override;

    // A switch to target is about to be made: calls still waiting for another target are
    // answered unconfirmed, with the text they were made with, as the KAM's next answer is
    // to the new one. Calls for the same target wait on: the new switch's answer tells
    // whether the filter is what they asked for.
    void Begin(SwitchTarget target);
    // The switch asked for by call has been made: its commands were written, or were not;
    // state and text are the link's now. target names what was sent: a preset, or the
    // restore pair.
    void Add(const QDBusMessage& call, SwitchTarget target, const LinkState& state, const QString& text);
    // The link's state may have changed: answers the calls it settles. A call whose target
    // is no longer what was sent last (a click, the restore at the end came between) is
    // answered unconfirmed: what the KAM says now is about the other.
    void Update(SwitchTarget target, const LinkState& state, const QString& text);
    // Answers every waiting call now, as unconfirmed (the program is ending).
    void Flush(const QString& text);

    bool Waiting() const { return !m_waiting.empty(); }

private:
    struct Held {
        QDBusMessage call;
        SwitchTarget target;
        std::unique_ptr<QTimer> deadline;
    };
    void Answer(const QDBusMessage& call, const char* word, const QString& text);

    std::function<void(const QDBusMessage&)> m_send;
    std::chrono::milliseconds m_bound;
    std::list<Held> m_waiting;
    QString m_lastText;
};

}  // namespace tarvik::control
