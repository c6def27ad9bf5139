// The end of the session on Windows: log-off and shut-down ask every top-level window
// (WM_QUERYENDSESSION), then end the process soon after telling it (WM_ENDSESSION), so what
// closing does must be done before that message is answered.

#include "watch/session_end.h"

#include "watch/win32/hidden_window.h"

namespace tarvik::watch {
namespace {

std::function<void()>& LastWords()
{
    static std::function<void()> words;
    return words;
}

class SessionEndWatch : public SessionEndWatcher {
public:
    explicit SessionEndWatch(std::function<void()> closeWindow)
        : m_closeWindow(std::move(closeWindow)),
          m_window([this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
              if (message == WM_QUERYENDSESSION)
                  return TRUE;
              if (message != WM_ENDSESSION || !wParam)
                  return std::nullopt;
              m_closeWindow();
              // The process may not see its loop again: the restore pair goes now.
              if (const std::function<void()> words = LastWords())
                  words();
              return 0;
          })
    {
    }

private:
    std::function<void()> m_closeWindow;
    win32::HiddenWindow m_window;
};

}  // namespace

std::unique_ptr<SessionEndWatcher> NewSessionEndWatch(std::function<void()> closeWindow)
{
    return std::make_unique<SessionEndWatch>(std::move(closeWindow));
}

void SetLastWords(std::function<void()> lastWords)
{
    LastWords() = std::move(lastWords);
}

}  // namespace tarvik::watch
