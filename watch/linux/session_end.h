#pragma once
// The end of a session on Linux (watch/session_end.h). SIGTERM, SIGINT and SIGHUP
// (shutdown, Ctrl+C, logout) come through a self-pipe into the event loop and close the
// window there. A display that goes away makes the toolkit leave through exit(); the last
// words given here still run then, and the process ends with status 0.

#include <functional>
#include <memory>

#include <QObject>

#include "watch/session_end.h"

class QSocketNotifier;

namespace tarvik::ui {

class SessionEnd : public QObject, public watch::SessionEndWatcher {
    Q_OBJECT
public:
    // closeWindow runs on the event loop once one of the signals came in.
    explicit SessionEnd(std::function<void()> closeWindow);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void OnSignal();

    std::function<void()> m_closeWindow;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace tarvik::ui
