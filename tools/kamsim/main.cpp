// kamsim: a simulated KAM on a pseudo-terminal, reached through a symbolic link.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/kamsim/kam_sim.h"

namespace {

// Command-line front end for the simulator: it turns the arguments into options, starts one KamSim
// and then keeps the main thread blocked on a pipe until a byte there says what to do. Signal
// handlers and the hang-up callback only write such a byte, so the calls that lock, join or close
// run on the main thread. That fixes the order of setup: pipe first, then the handlers that write
// to it, then Start. The exit status is 2 for bad arguments, 1 when the pipe or the simulator
// cannot be set up, and 0 after a signal or a hang-up.
constexpr const char* kUsage =
    "Usage: kamsim --link PATH [--echo on|off] [--flood BYTES | --silent]\n"
    "              [--hangup-after N] [--stall-after N [--xoff]]\n"
    "\n"
    "Simulates a KAM in command mode on a pseudo-terminal and makes PATH a symbolic\n"
    "link to its terminal device. \"MARK n\" and \"SPACE n\" (case-blind, n from 50 to\n"
    "4000) set the tones; a line of nothing but blanks is taken; anything else is\n"
    "refused.\n"
    "\n"
    "What the terminal reads: \"cmd:\" once at start; with echo on, each received byte\n"
    "back, CR as CR LF (LF is never echoed and ends no line); after each line ended by\n"
    "CR, CR LF (with echo on, that is the echo of the CR), then for a refused line the\n"
    "line as received, CR LF, blanks and \"^\" under the character where parsing failed\n"
    "(one past the end when the number is missing), CR LF, \"EH?\", CR LF; then the\n"
    "flood, if any; then \"cmd:\" with no line end.\n"
    "\n"
    "Standard output gets one line per line received, as received without its CR.\n"
    "Everything else goes to standard error.\n"
    "\n"
    "  --link PATH        where to put the link (must not exist yet)\n"
    "  --echo on|off      echo received bytes (default on)\n"
    "  --flood BYTES      send BYTES of printable junk (no CR, LF or prompt in it) before\n"
    "                     each prompt that answers a line; at most 1048576\n"
    "  --silent           read and log, send nothing at all (no prompt, echo or \"EH?\")\n"
    "  --hangup-after N   hang up (close the master side) after N lines, then exit\n"
    "  --stall-after N    after N lines stop reading the master side until SIGUSR1, then\n"
    "                     read on for good. A pty has no CTS line; leaving the data in\n"
    "                     the kernel fills its buffer, so the client's writes block or\n"
    "                     fail with EAGAIN, as on a port whose handshake holds it off\n"
    "  --xoff             with --stall-after, also send XOFF when stalling and XON when\n"
    "                     reading again, as a KAM on Xon/Xoff handshake does: a client\n"
    "                     with that handshake cannot write a byte while it is held off\n"
    "  --help             show this text\n"
    "\n"
    "Ends on SIGINT or SIGTERM, or after a hang-up, and removes PATH.\n";

// Bytes on the wake pipe: stop, or resume reading.
constexpr char kStop = 's';
constexpr char kResume = 'r';

// Global because a signal handler gets no context argument; main reads end 0 and Wake writes end
// 1.
int g_wake[2] = {-1, -1};

// Runs inside signal handlers as well as on the simulator's thread, so it must stay limited to
// async-signal-safe calls such as write.
void Wake(char why)
{
    [[maybe_unused]] ssize_t n = write(g_wake[1], &why, 1);
}

void OnStopSignal(int) { Wake(kStop); }
void OnResumeSignal(int) { Wake(kResume); }

// Accepts a whole decimal number from 1 to max. "12x" fails because end stops at the x, an empty
// string because end never moves, and an overflow through errno. On failure value may still have
// been overwritten.
bool ParseCount(const char* text, long max, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= 1 && value <= max;
}

// The cap of 1000000 keeps the narrowing to int lossless; value is untouched on failure.
bool ParseCount(const char* text, int& value)
{
    long n = 0;
    if (!ParseCount(text, 1000000, n))
        return false;
    value = static_cast<int>(n);
    return true;
}

bool ParseSwitch(const std::string& text, bool& value)
{
    if (text != "on" && text != "off")
        return false;
    value = text == "on";
    return true;
}

void Catch(int signal, void (*handler)(int))
{
    // The zeroed flags leave out SA_RESTART, so a signal can interrupt the read in main with
    // EINTR.
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaction(signal, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string link;
    tarvik::kamsim::KamSimOptions options;
    bool echoGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The options without a value are tested before hasValue, so that they also work as the
        // last argument.
        if (arg == "--silent")
            options.silent = true;
        else if (arg == "--xoff")
            options.xoff = true;
        else if (!hasValue)
            ok = false;
        else if (arg == "--link")
            link = argv[i + 1];
        else if (arg == "--hangup-after")
            ok = ParseCount(argv[i + 1], options.hangupAfter);
        else if (arg == "--stall-after")
            ok = ParseCount(argv[i + 1], options.stallAfter);
        else if (arg == "--echo")
            ok = echoGiven = ParseSwitch(argv[i + 1], options.echo);
        else if (arg == "--flood") {
            long bytes = 0;
            ok = ParseCount(argv[i + 1], long(tarvik::kamsim::kMaxFlood), bytes);
            options.flood = static_cast<size_t>(bytes);
        } else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "kamsim: bad argument: %s%s%s\n%s", arg.c_str(), hasValue ? " " : "",
                         hasValue ? argv[i + 1] : "", kUsage);
            return 2;
        }
        // Skips the value just used: after "--flood 10" at positions 1 and 2, the loop goes on at
        // 3.
        if (arg != "--silent" && arg != "--xoff")
            ++i;
    }
    // Checked after the loop so the order of the options does not matter. echoGiven tells an
    // explicit "--echo on" from the default.
    if (options.silent && (echoGiven || options.flood > 0)) {
        std::fputs("kamsim: --silent sends nothing; it goes with neither --echo nor --flood\n", stderr);
        return 2;
    }
    if (link.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (pipe(g_wake) != 0) {
        std::perror("kamsim: pipe");
        return 1;
    }
    Catch(SIGINT, OnStopSignal);
    Catch(SIGTERM, OnStopSignal);
    Catch(SIGUSR1, OnResumeSignal);

    // fwrite takes the length from the string, so a NUL byte in a line does not cut it short. The
    // flush makes each line appear at once even when stdout is a pipe or file.
    options.onLine = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    // This runs on the thread that Stop joins, so it cannot call Stop itself and wakes main
    // instead.
    options.onHangup = [] {
        std::fputs("kamsim: hung up\n", stderr);
        Wake(kStop);
    };
    tarvik::kamsim::KamSim sim;
    if (!sim.Start(link, options)) {
        std::fprintf(stderr, "kamsim: cannot start on %s: %s\n", link.c_str(),
                     std::strerror(sim.LastErrno()));
        return 1;
    }
    std::fprintf(stderr, "kamsim: %s -> %s\n", link.c_str(), sim.TerminalPath().c_str());
    for (;;) {
        char why = kStop;
        ssize_t n = read(g_wake[0], &why, 1);
        // The handler's byte is already in the pipe by then, so the retry picks it up.
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or any other read error ends the program just as a stop byte does.
        if (n != 1 || why != kResume)
            break;
        sim.Resume();
    }
    sim.Stop();
    return 0;
}
