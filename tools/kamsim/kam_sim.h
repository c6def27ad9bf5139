#pragma once
// A simulated KAM in command mode on a pseudo-terminal, for tests and demos. The
// terminal side is reached through a symbolic link, so the port code can be pointed at
// it like any other device.
//
// What the client reads, byte for byte (nothing at all when silent):
// - "cmd:" once at start;
// - with echo on, each received byte back, CR as CR LF; LF is never echoed and belongs
//   to no line;
// - after each line ended by CR: CR LF (with echo on, that is the echo of the CR), then
//   for a refused line the line as received, CR LF, a marker line of blanks with "^"
//   under the character where parsing failed (one past the end when the number is
//   missing), CR LF, "EH?", CR LF; then the flood, if any; then "cmd:".
// "MARK n" and "SPACE n" (case-blind, n from 50 to 4000, nothing after it) set the tones;
// a line of nothing but blanks is not refused; anything else is. Output the client has
// not read yet is held, up to 4 MiB, and sent as it reads; beyond that it is dropped.

#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvik::kamsim {

// The largest flood per line Start accepts.
inline constexpr size_t kMaxFlood = size_t(1) << 20;

struct KamSimOptions {
    // Hang up (close the pty's master side) after this many lines; 0 or less: never.
    int hangupAfter = 0;
    // Stop reading the pty's master side after this many lines, until Resume; 0 or less:
    // never. A pty has no CTS line; leaving the data in the kernel is what makes the
    // client's writes fill the buffer and then block or fail with EAGAIN.
    int stallAfter = 0;
    // With a stall, also send XOFF as it begins and XON as it ends: a client on Xon/Xoff
    // handshake is then held off at once instead of when the buffer fills.
    bool xoff = false;
    // Echo received bytes back.
    bool echo = true;
    // This many bytes of printable junk (no CR, LF or prompt in it) before each prompt
    // that answers a line; at most kMaxFlood.
    size_t flood = 0;
    // Send nothing at all: no prompt, echo, refusal or flood.
    bool silent = false;
    // Called on the simulator's thread for each line, as received without its CR. The
    // empty initialisers let callers name only the options they set.
    std::function<void(const std::string&)> onLine = {};
    // Called on the simulator's thread once it has hung up.
    std::function<void()> onHangup = {};
};

class KamSim {
public:
    KamSim() = default;
    ~KamSim();
    KamSim(const KamSim&) = delete;
    KamSim& operator=(const KamSim&) = delete;

    // Creates the pseudo-terminal, links linkPath to its terminal device (an existing
    // file there is left alone and makes this fail) and starts answering. False on
    // failure, with LastErrno() saying why (EINVAL for a flood above kMaxFlood). After a
    // hang-up, Stop before starting again.
    bool Start(const std::string& linkPath, KamSimOptions options = {});
    // Stops answering, closes the terminal and removes the link. Idempotent. A hang-up
    // closes the terminal and removes the link by itself.
    void Stop();
    // Reads again after a stall, starting with what was read but not yet taken; for good,
    // the stall does not come back. No effect before the stall.
    void Resume();

    const std::string& TerminalPath() const { return m_terminal; }
    int LastErrno() const { return m_errno; }

    // Everything taken so far, byte for byte, and the lines it made.
    std::string Received() const;
    std::vector<std::string> Lines() const;
    int Mark() const;
    int Space() const;
    // The terminal's settings as a client left them; false once hung up.
    bool GetTerminalSettings(termios& tio) const;

    // Waits until count lines have arrived (or the simulator hung up); false when the
    // limit passed first. The limit only guards against a test that would never end.
    bool WaitForLines(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    // Waits until the simulator has hung up; false when the limit passed first.
    bool WaitForHangUp(std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

private:
    void Run();
    bool TakeWake();
    void Take(std::string_view data);
    std::string Answer(const std::string& line, size_t failedAt) const;
    size_t Obey(const std::string& line);  // with m_mutex held
    void Send(std::string_view text);
    void Flush();
    void HangUp();
    void RemoveLink();

    KamSimOptions m_options;
    std::string m_link;
    std::string m_terminal;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    int m_errno = 0;
    // The simulator thread's own state: lines counted for the hang-up and the stall,
    // bytes read but held back by the stall, and output the terminal has not taken yet.
    int m_lineCount = 0;
    bool m_stalled = false;
    std::string m_held;
    std::string m_out;
    size_t m_outSent = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::string m_received;
    std::string m_line;
    std::vector<std::string> m_lines;
    int m_mark = 0;
    int m_space = 0;
    bool m_hungUp = false;
};

}  // namespace tarvik::kamsim
