#include "watch/linux/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <utility>

#include <QSocketNotifier>

namespace tarvik::ui {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
std::function<void()> g_lastWords;

// Only what is safe in a signal handler: one write to the pipe.
void OnSignalArrived(int signo)
{
    const int saved = errno;
    const char byte = static_cast<char>(signo);
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void RunLastWords()
{
    if (!g_lastWords)
        return;
    const std::function<void()> lastWords = std::move(g_lastWords);
    g_lastWords = nullptr;
    lastWords();
    // The toolkit chose the status of a display gone; the program ended as it should.
    _exit(0);
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> closeWindow) : m_closeWindow(std::move(closeWindow))
{
    static const bool atExitRegistered = std::atexit(RunLastWords) == 0;
    (void)atExitRegistered;
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SessionEnd::OnSignal);
    struct sigaction action {};
    action.sa_handler = OnSignalArrived;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : kSignals)
        sigaction(signo, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    // Past the window's life a signal ends the process the default way.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signo : kSignals)
        sigaction(signo, &action, nullptr);
}

void SessionEnd::OnSignal()
{
    char bytes[16];
    while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (m_closeWindow)
        m_closeWindow();
}

}  // namespace tarvik::ui

std::unique_ptr<tarvik::watch::SessionEndWatcher> tarvik::watch::NewSessionEndWatch(std::function<void()> closeWindow)
{
    return std::make_unique<ui::SessionEnd>(std::move(closeWindow));
}

void tarvik::watch::SetLastWords(std::function<void()> lastWords)
{
    ui::g_lastWords = std::move(lastWords);
}
