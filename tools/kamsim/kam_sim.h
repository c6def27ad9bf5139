#pragma once
// A simulated KAM in command mode on a pseudo-terminal, for tests and demos. The
// terminal side is reached through a symbolic link, so the port code can be pointed at
// it like any other device. Bytes are echoed; each line ended by CR is answered: "MARK n"
// and "SPACE n" (n from 50 to 4000) set the tones, an empty line just prompts again,
// anything else gets "EH?". Every answer ends with the "cmd:" prompt.

#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvik::kamsim {

struct KamSimOptions {
    // Hang up (close the pty's master side) after this many lines; 0 or less: never.
    int hangupAfter = 0;
    // Called on the simulator's thread for each line, as received without its CR.
    std::function<void(const std::string&)> onLine;
    // Called on the simulator's thread once it has hung up.
    std::function<void()> onHangup;
};

class KamSim {
public:
    KamSim() = default;
    ~KamSim();
    KamSim(const KamSim&) = delete;
    KamSim& operator=(const KamSim&) = delete;

    // Creates the pseudo-terminal, links linkPath to its terminal device (an existing
    // file there is left alone and makes this fail) and starts answering. False on
    // failure, with LastErrno() saying why. After a hang-up, Stop before starting again.
    bool Start(const std::string& linkPath, KamSimOptions options = {});
    // Stops answering, closes the terminal and removes the link. Idempotent. A hang-up
    // closes the terminal and removes the link by itself.
    void Stop();

    const std::string& TerminalPath() const { return m_terminal; }
    int LastErrno() const { return m_errno; }

    // Everything received so far, byte for byte, and the lines it made.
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
    void Take(const char* data, size_t size);
    std::string Answer(const std::string& line);  // with m_mutex held
    void Send(const std::string& text);
    void HangUp();
    void RemoveLink();

    KamSimOptions m_options;
    std::string m_link;
    std::string m_terminal;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    int m_errno = 0;
    int m_lineCount = 0;  // the simulator thread's own count, for the hang-up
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
