#include "tools/kamsim/kam_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>

namespace tarvik::kamsim {

namespace {

constexpr int kMinTone = 50;
constexpr int kMaxTone = 4000;
// A sender that never ends its line must not make the simulator grow without bound.
constexpr size_t kMaxLine = 1024;
// Nor a client that never reads: what the terminal has not taken beyond this is dropped.
// Room for a few whole floods, so one line's flood always arrives in full.
constexpr size_t kMaxQueued = 4 * kMaxFlood;
constexpr size_t kAccepted = std::string::npos;

// Bytes on the wake pipe.
// Flow control as the terminal's line discipline reads it: stop (DC3) and start (DC1).
constexpr std::string_view kXoff = "\x13";
constexpr std::string_view kXon = "\x11";
constexpr char kStopByte = 's';
constexpr char kResumeByte = 'r';

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

std::string Junk(size_t size)
{
    // Printable and in ASCII order, so it holds no line end and never spells a prompt.
    std::string junk(size, ' ');
    for (size_t i = 0; i < size; ++i)
        junk[i] = static_cast<char>('!' + i % ('~' - '!' + 1));
    return junk;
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
    if (options.flood > kMaxFlood) {
        m_errno = EINVAL;
        return false;
    }
    m_options = std::move(options);
    m_lineCount = 0;
    m_stalled = false;
    m_held.clear();
    m_out.clear();
    m_outSent = 0;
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
        [[maybe_unused]] ssize_t n = write(m_wake[1], &kStopByte, 1);  // an empty pipe takes it
        m_thread.join();
    }
    CloseFd(m_master);
    CloseFd(m_slave);
    CloseFd(m_wake[0]);
    CloseFd(m_wake[1]);
    RemoveLink();
}

void KamSim::Resume()
{
    if (m_thread.joinable()) {
        [[maybe_unused]] ssize_t n = write(m_wake[1], &kResumeByte, 1);
    }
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
        short events = m_stalled ? 0 : POLLIN;
        if (m_outSent < m_out.size())
            events |= POLLOUT;
        pollfd fds[2] = {{m_master, events, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents && !TakeWake())
            return;
        if (fds[0].revents & (POLLERR | POLLNVAL))
            break;
        if (fds[0].revents & POLLOUT)
            Flush();
        if (!(fds[0].revents & (POLLIN | POLLHUP)) || m_stalled)
            continue;
        char buffer[512];
        ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        Take({buffer, static_cast<size_t>(n)});
        if (m_master < 0)
            return;  // hung up on purpose
    }
    HangUp();
}

bool KamSim::TakeWake()
{
    char bytes[16];
    ssize_t n = read(m_wake[0], bytes, sizeof bytes);
    if (std::string_view(bytes, static_cast<size_t>(std::max<ssize_t>(n, 0))).find(kStopByte) !=
        std::string_view::npos)
        return false;
    if (m_stalled) {
        m_stalled = false;
        if (m_options.xoff)
            Send(kXon);
        std::string held;
        held.swap(m_held);
        Take(held);
    }
    return m_master >= 0;
}

void KamSim::Take(std::string_view data)
{
    // The echo of a piece goes out in one write, not byte by byte, ahead of any answer.
    std::string echo;
    auto flushEcho = [&] {
        if (!echo.empty())
            Send(echo);
        echo.clear();
    };
    for (size_t i = 0; i < data.size() && m_master >= 0; ++i) {
        if (m_stalled) {
            flushEcho();
            m_held.assign(data.substr(i));
            return;
        }
        const char c = data[i];
        if (c != '\r') {
            // From a CR LF sender the LF belongs to no line, and goes unechoed.
            const bool lf = c == '\n';
            {
                std::lock_guard lock(m_mutex);
                m_received += c;
                if (!lf && m_line.size() < kMaxLine)
                    m_line += c;
            }
            if (!lf && m_options.echo)
                echo += c;
            continue;
        }
        flushEcho();
        std::string line;
        size_t failedAt = kAccepted;
        {
            std::lock_guard lock(m_mutex);
            m_received += c;
            line.swap(m_line);
            m_lines.push_back(line);
            // The tones change with the line, so whoever sees the line sees its effect.
            failedAt = Obey(line);
        }
        m_changed.notify_all();
        if (m_options.onLine)
            m_options.onLine(line);
        Send(Answer(line, failedAt));
        ++m_lineCount;
        if (m_options.hangupAfter > 0 && m_lineCount >= m_options.hangupAfter)
            HangUp();
        else if (m_options.stallAfter > 0 && m_lineCount == m_options.stallAfter) {
            m_stalled = true;
            if (m_options.xoff)
                Send(kXoff);
        }
    }
    flushEcho();
}

std::string KamSim::Answer(const std::string& line, size_t failedAt) const
{
    // The CR LF doubles as the echo of the CR.
    std::string answer = "\r\n";
    if (failedAt != kAccepted)
        answer += line + "\r\n" + std::string(failedAt, ' ') + "^\r\nEH?\r\n";
    return answer + Junk(m_options.flood) + "cmd:";
}

// "MARK n" or "SPACE n", with blanks around and between; the column where the line
// stopped making sense, or kAccepted.
size_t KamSim::Obey(const std::string& line)
{
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return kAccepted;
    const size_t wordEnd = std::min(line.find(' ', start), line.size());
    std::string word = line.substr(start, wordEnd - start);
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int* tone = word == "MARK" ? &m_mark : word == "SPACE" ? &m_space : nullptr;
    if (!tone)
        return start;
    const size_t digits = line.find_first_not_of(' ', wordEnd);
    if (digits == std::string::npos)
        return line.size();
    size_t stop = digits;
    int value = 0;
    for (; stop < line.size() && std::isdigit(static_cast<unsigned char>(line[stop])); ++stop)
        value = std::min(value * 10 + (line[stop] - '0'), kMaxTone + 1);  // no overflow on long numbers
    if (stop == digits)
        return digits;
    const size_t rest = line.find_first_not_of(' ', stop);
    if (rest != std::string::npos)
        return rest;
    if (value < kMinTone || value > kMaxTone)
        return digits;
    *tone = value;
    return kAccepted;
}

void KamSim::Send(std::string_view text)
{
    if (m_options.silent || m_master < 0 || m_out.size() - m_outSent + text.size() > kMaxQueued)
        return;
    if (m_outSent > m_out.size() / 2) {
        m_out.erase(0, m_outSent);
        m_outSent = 0;
    }
    m_out += text;
    Flush();
}

void KamSim::Flush()
{
    while (m_outSent < m_out.size()) {
        ssize_t n = write(m_master, m_out.data() + m_outSent, m_out.size() - m_outSent);
        if (n <= 0)
            return;  // the rest when the terminal has room again
        m_outSent += static_cast<size_t>(n);
    }
    m_out.clear();
    m_outSent = 0;
}

void KamSim::HangUp()
{
    CloseFd(m_master);
    m_out.clear();
    m_outSent = 0;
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
