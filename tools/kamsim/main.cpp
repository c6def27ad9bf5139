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

constexpr const char* kUsage =
    "Usage: kamsim --link PATH [--hangup-after N]\n"
    "\n"
    "Simulates a KAM in command mode on a pseudo-terminal and makes PATH a symbolic\n"
    "link to its terminal device. Received bytes are echoed; each line ended by CR is\n"
    "answered with the \"cmd:\" prompt: \"MARK n\" and \"SPACE n\" (n from 50 to 4000)\n"
    "set the tones, an empty line only prompts, anything else answers \"EH?\".\n"
    "\n"
    "Standard output gets one line per line received, as received without its CR.\n"
    "Everything else goes to standard error.\n"
    "\n"
    "  --link PATH        where to put the link (must not exist yet)\n"
    "  --hangup-after N   hang up (close the master side) after N lines, then exit\n"
    "  --help             show this text\n"
    "\n"
    "Ends on SIGINT or SIGTERM, or after a hang-up, and removes PATH.\n";

int g_wake[2] = {-1, -1};

void Wake()
{
    const char c = 0;
    [[maybe_unused]] ssize_t n = write(g_wake[1], &c, 1);
}

void OnSignal(int) { Wake(); }

bool ParseCount(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || n < 1 || n > 1000000)
        return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string link;
    tarvik::kamsim::KamSimOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--link" && i + 1 < argc)
            link = argv[++i];
        else if (arg == "--hangup-after" && i + 1 < argc && ParseCount(argv[i + 1], options.hangupAfter))
            ++i;
        else {
            std::fprintf(stderr, "kamsim: bad argument: %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (link.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (pipe(g_wake) != 0) {
        std::perror("kamsim: pipe");
        return 1;
    }
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    options.onLine = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    options.onHangup = [] {
        std::fputs("kamsim: hung up\n", stderr);
        Wake();
    };
    tarvik::kamsim::KamSim sim;
    if (!sim.Start(link, options)) {
        std::fprintf(stderr, "kamsim: cannot start on %s: %s\n", link.c_str(),
                     std::strerror(sim.LastErrno()));
        return 1;
    }
    std::fprintf(stderr, "kamsim: %s -> %s\n", link.c_str(), sim.TerminalPath().c_str());
    char c;
    while (read(g_wake[0], &c, 1) < 0 && errno == EINTR) {
    }
    sim.Stop();
    return 0;
}
