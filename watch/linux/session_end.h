#pragma once
// However the program is told to end, it ends as closing its window does: the KAM gets the
// restore pair, the position is stored, the port is closed. SIGTERM, SIGINT and SIGHUP
// (shutdown, Ctrl+C, logout) come through a self-pipe into the event loop and close the
// window there. A display that goes away makes the toolkit leave through exit(); the last
// words given here still run then, and the process ends with status 0.

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace tarvik::ui {

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // closeWindow runs on the event loop once one of the signals came in.
    explicit SessionEnd(std::function<void()> closeWindow);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // What must still happen if the process leaves through exit() with the window up;
    // an empty function once the window has closed the ordinary way.
    static void SetLastWords(std::function<void()> lastWords);

private:
    void OnSignal();

    std::function<void()> m_closeWindow;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace tarvik::ui
