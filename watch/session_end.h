#pragma once
// However the program is told to end (shutdown, logout, an interrupt, a display gone), it
// ends as closing its window does: the KAM gets the restore pair, the position is stored,
// the port is closed. The platform tells; each platform implements these functions.

#include <functional>
#include <memory>

namespace tarvik::watch {

class SessionEndWatcher {
public:
    virtual ~SessionEndWatcher() = default;
};

// Runs closeWindow on the event loop when the program is told to end, for as long as the
// returned object lives; past its life the platform's default ending applies again.
std::unique_ptr<SessionEndWatcher> NewSessionEndWatch(std::function<void()> closeWindow);

// What must still happen if the process is made to leave without returning to the
// caller (a display gone); an empty function once the window has closed the ordinary way.
void SetLastWords(std::function<void()> lastWords);

}  // namespace tarvik::watch
