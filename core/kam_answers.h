#pragma once
// What the KAM says back after a command: in command mode it echoes what it gets, ends
// each line with its "cmd:" prompt, and answers a command it refuses with "EH?" (after the
// line itself, marked where it went wrong). Some KAMs run with echo off and say nothing.
// Only a short tail of the answers is kept, however much arrives.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

class KamAnswers {
public:
    static constexpr std::size_t kKeep = 256;  // bytes kept between pieces of an answer

    // Forgets what came before: a new command is on its way.
    void Reset();
    // Takes the next piece of what the KAM sent.
    void Feed(std::string_view bytes);

    // Since the last Reset: the KAM showed it heard (an echo or its prompt) ...
    bool Heard() const { return m_heard; }
    // ... or refused a command ("EH?").
    bool Refused() const { return m_refused; }

private:
    void TakeLine(std::string_view line);

    std::string m_line;  // the unfinished line, at most kKeep bytes of it
    bool m_heard = false;
    bool m_refused = false;
};

}  // namespace tarvik
