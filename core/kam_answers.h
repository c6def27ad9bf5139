#pragma once
// What the KAM says back, matched to the lines it answers. In command mode the KAM reads a
// line, echoes it (unless its echo is off), answers a line it refuses with "EH?" (after the
// line itself, marked where it went wrong), and ends with its "cmd:" prompt: every line it
// reads gets exactly one prompt. So the prompts answer the written lines in order, and where
// the echo names the line, it says which one a prompt answers even when the KAM missed some.
// Only a short tail of an unfinished line is kept, however much arrives.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

class KamAnswers {
public:
    using LineId = std::uint64_t;
    struct Answer {
        LineId line;
        bool refused;
        bool operator==(const Answer&) const = default;
    };

    static constexpr std::size_t kKeep = 256;      // bytes kept of an unfinished line's tail
    static constexpr std::size_t kMaxWaiting = 32; // lines kept waiting for their answer

    // Line text (its CR left off) went out: the first prompt that no earlier line takes
    // answers it. Beyond kMaxWaiting the oldest waiting line is let go unanswered.
    void Expect(LineId line, std::string_view text);
    // No line waits any more: the port was opened anew, and what the KAM says from now on
    // answers nothing written before.
    void Forget();
    // Takes the next piece of what the KAM sent; the lines it answered, in the order answered.
    std::vector<Answer> Feed(std::string_view bytes);
    // Whether line still waits for its answer.
    bool Waiting(LineId line) const;

private:
    struct Line {
        LineId id;
        std::string text;
    };
    void TakeLine(std::string_view line);
    void TakePrompt(std::vector<Answer>& answered);

    std::deque<Line> m_waiting;
    std::string m_line;                 // the unfinished line, at most kKeep bytes of it
    bool m_cut = false;                 // ... and its start was let go
    std::optional<std::string> m_echo;  // the first line since the last prompt
    bool m_refused = false;             // "EH?" since the last prompt
    bool m_echoOn = false;              // a prompt came after its line's echo
};

}  // namespace tarvik
