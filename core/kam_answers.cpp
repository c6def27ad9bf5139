#include "core/kam_answers.h"

namespace tarvik {

namespace {

bool Contains(std::string_view text, std::string_view what)
{
    return text.find(what) != std::string_view::npos;
}

}  // namespace

void KamAnswers::Reset()
{
    m_line.clear();
    m_heard = false;
    m_refused = false;
}

void KamAnswers::TakeLine(std::string_view line)
{
    if (Contains(line, "EH?"))
        m_refused = true;
    else if (Contains(line, "cmd:") || Contains(line, "MARK") || Contains(line, "SPACE"))
        m_heard = true;
}

void KamAnswers::Feed(std::string_view bytes)
{
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            TakeLine(m_line);
            m_line.clear();
        } else if (m_line.size() < kKeep) {
            m_line += c;
        }
    }
    // The prompt ends no line: it waits for the next command on the same one.
    if (Contains(m_line, "cmd:"))
        m_heard = true;
}

}  // namespace tarvik
