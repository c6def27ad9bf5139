#include "tools/kamsim/kam_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tarvik::kamsim {

namespace {

constexpr int kMinTone = 50;
constexpr int kMaxTone = 4000;
// A sender that never ends its line must not make the simulator grow without bound.
constexpr size_t kMaxLine = 1024;

// The command word is case-blind and blanks around the line do not count.
std::string Normalise(const std::string& line)
{
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string text = line.substr(first, line.find_last_not_of(' ') + 1 - first);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "KEYWORD n" with one or more blanks between and only digits after them.
bool ParseTone(const std::string& line, const std::string& keyword, int& value)
{
    if (line.compare(0, keyword.size(), keyword) != 0 || line.size() <= keyword.size() ||
        line[keyword.size()] != ' ')
        return false;
    size_t pos = line.find_first_not_of(' ', keyword.size());
    if (pos == std::string::npos || line.size() - pos > 9)
        return false;
    for (size_t i = pos; i < line.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
    value = std::atoi(line.c_str() + pos);
    return value >= kMinTone && value <= kMaxTone;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

}  // namespace

KamSim::~KamSim()
{
    Stop();
}

bool KamSim::Start(const std::string& linkPath, KamSimOptions options)
{
    if (m_thread.joinable() || m_master >= 0) {
        m_errno = EBUSY;
        return false;
    }
    m_options = std::move(options);
    m_lineCount = 0;
    {
        std::lock_guard lock(m_mutex);
        m_received.clear();
        m_line.clear();
        m_lines.clear();
        m_mark = m_space = 0;
        m_hungUp = false;
    }
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[PATH_MAX];
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0 ||
        ptsname_r(m_master, name, sizeof name) != 0) {
        m_errno = errno;
        Stop();
        return false;
    }
    m_terminal = name;
    // Holding the terminal side ourselves keeps the master readable while no client
    // has it open, so clients can open and close it as often as they like.
    m_slave = open(m_terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (m_slave < 0 || tcgetattr(m_slave, &tio) != 0) {
        m_errno = errno;
        Stop();
        return false;
    }
    cfmakeraw(&tio);
    // Non-blocking master: a client that never reads must not stall the echo.
    if (tcsetattr(m_slave, TCSANOW, &tio) != 0 || pipe2(m_wake, O_CLOEXEC) != 0 ||
        fcntl(m_master, F_SETFL, O_NONBLOCK) != 0 || symlink(m_terminal.c_str(), linkPath.c_str()) != 0) {
        m_errno = errno;
        Stop();
        return false;
    }
    m_link = linkPath;
    Send("cmd:");
    m_thread = std::thread(&KamSim::Run, this);
    return true;
}

void KamSim::Stop()
{
    if (m_thread.joinable()) {
        const char wake = 0;
        [[maybe_unused]] ssize_t n = write(m_wake[1], &wake, 1);  // an empty pipe takes it
        m_thread.join();
    }
    CloseFd(m_master);
    CloseFd(m_slave);
    CloseFd(m_wake[0]);
    CloseFd(m_wake[1]);
    RemoveLink();
}

void KamSim::RemoveLink()
{
    if (m_link.empty())
        return;
    // Only our own link goes; whatever someone put there since stays.
    char target[PATH_MAX];
    ssize_t n = readlink(m_link.c_str(), target, sizeof target - 1);
    if (n >= 0 && std::string(target, static_cast<size_t>(n)) == m_terminal)
        unlink(m_link.c_str());
    m_link.clear();
}

void KamSim::Run()
{
    for (;;) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents)
            return;
        if (!fds[0].revents)
            continue;
        char buffer[512];
        ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        Take(buffer, static_cast<size_t>(n));
        if (m_master < 0)
            return;  // hung up on purpose
    }
    HangUp();
}

void KamSim::Take(const char* data, size_t size)
{
    for (size_t i = 0; i < size && m_master >= 0; ++i) {
        const char c = data[i];
        Send(std::string(1, c));
        std::string line;
        std::string answer;
        {
            std::lock_guard lock(m_mutex);
            m_received += c;
            if (c == '\n')
                continue;  // a CR LF sender: the LF belongs to no line
            if (c != '\r') {
                if (m_line.size() < kMaxLine)
                    m_line += c;
                continue;
            }
            line.swap(m_line);
            m_lines.push_back(line);
            // The tones change with the line, so whoever sees the line sees its effect.
            answer = Answer(line);
        }
        m_changed.notify_all();
        if (m_options.onLine)
            m_options.onLine(line);
        Send(answer);
        if (m_options.hangupAfter > 0 && ++m_lineCount >= m_options.hangupAfter)
            HangUp();
    }
}

std::string KamSim::Answer(const std::string& line)
{
    const std::string command = Normalise(line);
    int value = 0;
    if (ParseTone(command, "MARK", value))
        m_mark = value;
    else if (ParseTone(command, "SPACE", value))
        m_space = value;
    else if (!command.empty())
        return "\nEH?\r\ncmd:";
    return "\ncmd:";
}

void KamSim::Send(const std::string& text)
{
    // What the terminal side cannot take now is dropped: nobody reads it anyway.
    if (m_master >= 0) {
        [[maybe_unused]] ssize_t n = write(m_master, text.data(), text.size());
    }
}

void KamSim::HangUp()
{
    CloseFd(m_master);
    {
        std::lock_guard lock(m_mutex);
        CloseFd(m_slave);
    }
    // The terminal's number is free for the next pty now; a link left pointing there
    // could lead a client to someone else's terminal.
    RemoveLink();
    {
        std::lock_guard lock(m_mutex);
        m_hungUp = true;
    }
    m_changed.notify_all();
    if (m_options.onHangup)
        m_options.onHangup();
}

std::string KamSim::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::vector<std::string> KamSim::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

int KamSim::Mark() const
{
    std::lock_guard lock(m_mutex);
    return m_mark;
}

int KamSim::Space() const
{
    std::lock_guard lock(m_mutex);
    return m_space;
}

bool KamSim::GetTerminalSettings(termios& tio) const
{
    std::lock_guard lock(m_mutex);
    return m_slave >= 0 && tcgetattr(m_slave, &tio) == 0;
}

bool KamSim::WaitForLines(size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_lines.size() >= count || m_hungUp; }) &&
           m_lines.size() >= count;
}

bool KamSim::WaitForHangUp(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_hungUp; });
}

}  // namespace tarvik::kamsim
