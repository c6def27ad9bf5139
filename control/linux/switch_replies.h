#pragma once
// The replies to calls that switch the filter (SelectPreset, SelectPresetByName, Restore):
// each call is answered with the outcome of its own switch, once the session has settled
// it, as a stable word, that switch's link text and the same as values (see link_values.h):
//
//   acknowledged  the KAM answered both of its lines
//   refused       the KAM answered one of them "EH?"
//   not-sent      a line did not (wholly) go out; the text says why
//   unconfirmed   both went out, but the KAM did not answer them within a second of
//                 their writing (a KAM with echo off but no prompt, a line that lost the
//                 KAM), or the program ended first
//
// A call whose outcome is not known yet is held; the caller waits for its reply.

#include <QDBusMessage>
#include <QString>

#include <functional>
#include <list>

#include "core/session_view.h"

namespace tarvik::control {

// The words of the replies.
inline constexpr const char* kAcknowledged = "acknowledged";
inline constexpr const char* kRefused = "refused";
inline constexpr const char* kNotSent = "not-sent";
inline constexpr const char* kUnconfirmed = "unconfirmed";

class SwitchReplies {
public:
    // send puts a reply on the bus.
    explicit SwitchReplies(std::function<void(const QDBusMessage&)> send);
    // Answers what is still waiting (unconfirmed).
    ~SwitchReplies();
    SwitchReplies(const SwitchReplies&) = delete;
    SwitchReplies& operator=(const SwitchReplies&) = delete;

    // Switch id was made for call: answered now if view has settled it, else held.
    void Add(const QDBusMessage& call, SwitchId id, const SessionView& view);
    // The session now reads as view: answers the calls whose switches it settles. A switch
    // the view no longer lists is too old to be told: its call is answered unconfirmed.
    void Update(const SessionView& view);
    // Answers every waiting call now, as unconfirmed with link (the program is ending).
    void Flush(const LinkState& link);

    bool Waiting() const { return !m_waiting.empty(); }

private:
    struct Held {
        QDBusMessage call;
        SwitchId id;
    };
    // Answers call when view settles id; true when it was answered.
    bool Settle(const QDBusMessage& call, SwitchId id, const SessionView& view);
    void Answer(const QDBusMessage& call, const char* word, const LinkState& state);

    std::function<void(const QDBusMessage&)> m_send;
    std::list<Held> m_waiting;
    LinkState m_last;
};

}  // namespace tarvik::control
