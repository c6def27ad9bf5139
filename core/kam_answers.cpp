#include "core/kam_answers.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr std::string_view kPrompt = "cmd:";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

void KamAnswers::Expect(LineId line, std::string_view text)
{
    if (m_waiting.size() == kMaxWaiting)
        m_waiting.pop_front();
    m_waiting.push_back({line, std::string(Trimmed(text))});
}

void KamAnswers::Forget()
{
    m_waiting.clear();
    m_line.clear();
    m_cut = false;
    m_echo.reset();
    m_refused = false;
    m_echoOn = false;
}

bool KamAnswers::Waiting(LineId line) const
{
    return std::any_of(m_waiting.begin(), m_waiting.end(), [line](const Line& l) { return l.id == line; });
}

void KamAnswers::TakeLine(std::string_view line)
{
    if (line.find("EH?") != std::string_view::npos)
        m_refused = true;
    else if (const std::string_view text = Trimmed(line); !text.empty() && !m_echo && !m_cut)
        m_echo = std::string(text);
}

void KamAnswers::TakePrompt(std::vector<Answer>& answered)
{
    auto line = m_waiting.end();
    if (m_echo) {
        // The echo (or, with the echo off, the line a refusal repeats) names the line: any
        // waiting before it the KAM never read. An echo of nothing waiting answers nothing.
        line = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Line& l) { return l.text == *m_echo; });
        if (line != m_waiting.end() && !m_refused)
            m_echoOn = true;
    } else if (!m_echoOn && !m_waiting.empty()) {
        // With the echo off a prompt alone answers the oldest line; with it on, a prompt
        // without an echo answers none (a KAM that has just started, say).
        line = m_waiting.begin();
    }
    if (line != m_waiting.end()) {
        answered.push_back({line->id, m_refused});
        m_waiting.erase(m_waiting.begin(), line + 1);
    }
    m_echo.reset();
    m_refused = false;
}

std::vector<KamAnswers::Answer> KamAnswers::Feed(std::string_view bytes)
{
    std::vector<Answer> answered;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            TakeLine(m_line);
            m_line.clear();
            m_cut = false;
            continue;
        }
        if (m_line.size() == kKeep) {
            // Keep the tail, where a prompt may yet end it; a line cut so is no echo.
            m_line.erase(0, kKeep - kPrompt.size());
            m_cut = true;
        }
        m_line += c;
        // The prompt ends no line: it waits for the next command on the same one. What
        // stands before it on that line is no echo (an echo ends with the line).
        if (std::string_view(m_line).ends_with(kPrompt)) {
            if (m_line.find("EH?") != std::string::npos)
                m_refused = true;
            m_line.clear();
            m_cut = false;
            TakePrompt(answered);
        }
    }
    return answered;
}

}  // namespace tarvik
