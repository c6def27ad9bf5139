// control_latency KAM-OUT RUNS NAME PROGRAM [ARGS...]
//
// Runs PROGRAM RUNS times and reports, as "NAME_us median" (and NAME_min_us), the time
// from just before each exec to the program's exit, which for a switch comes with the
// KAM's answer. Each run must end with status 0 and have put its pair on the wire: the
// simulated KAM has printed the "SPACE" line of it. KAM-OUT is the file the simulator
// writes its lines to. An argument "{}" is replaced by the preset number of the run, 1, 2,
// 3, 1, ..., so every run switches the filter. The program's output goes to /dev/null.
// Exit status 1 when a run fails or its pair did not arrive.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_stats.h"

namespace {

using tarvik::bench::Clock;

off_t SizeOf(const char* path)
{
    struct stat st {};
    return stat(path, &st) == 0 ? st.st_size : -1;
}

// Whether the file holds, after offset, a complete line starting with "SPACE ".
bool SpaceLineAfter(const char* path, off_t offset)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("SPACE ", 0) == 0 && !in.eof())
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: control_latency KAM-OUT RUNS NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* out = argv[1];
    const int runs = std::atoi(argv[2]);
    const std::string name = argv[3];
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        std::vector<std::string> args(argv + 4, argv + argc);
        for (std::string& a : args)
            if (a == "{}")
                a = std::to_string(run % 3 + 1);
        std::vector<char*> cargs;
        for (std::string& a : args)
            cargs.push_back(a.data());
        cargs.push_back(nullptr);

        const off_t before = SizeOf(out);
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            execvp(cargs[0], cargs.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const Clock::time_point end = Clock::now();
        // The simulator prints a line as it takes it; allow it a moment to reach the file.
        bool arrived = false;
        while (Clock::now() - end < std::chrono::seconds(2) && !arrived) {
            arrived = SizeOf(out) > before && SpaceLineAfter(out, before);
            if (!arrived)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!arrived || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s: run %d: %s\n", name.c_str(), run,
                         arrived ? "the program failed" : "no SPACE line on the wire");
            return 1;
        }
        samples.push_back(tarvik::bench::Microseconds(end - start));
    }
    tarvik::bench::Report(name + "_us", samples);
    tarvik::bench::Report(name + "_min_us", {*std::min_element(samples.begin(), samples.end())});
    return 0;
}
