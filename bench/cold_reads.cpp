// cold_reads [--floor] CONFIG_DIR
//
// What start-up does with the profile, once, in a process of its own: the profile read
// into fresh memory and parsed, then every key start-up asks for. With --floor, what no
// reader of the file can avoid instead: reading it into fresh memory and passing over it
// once. Prints "reads_us N", timed from before the first read to after the last. Run
// once per sample, so that each meets the memory and the caches as a starting program
// does.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/settings_table.h"
#include "platform/app_paths.h"

namespace {

bool StartupReads()
{
    const tarvik::Profile profile("tarvik.INI");
    const tarvik::Settings settings = tarvik::LoadAllSettings(profile);
    const std::string device = profile.GetProfileString(tarvik::kDevicesSection, "COM1", "");
    // The results must be used, or the reads could be left out.
    return !device.empty() && settings.port.port >= 0;
}

bool ReadAndOnePass()
{
    const int fd = open(tarvik::platform::ProfilePath("tarvik.INI").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    text.reserve(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
    lseek(fd, 0, SEEK_SET);
    char chunk[1 << 16];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    return std::count(text.begin(), text.end(), '\n') > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool floor = argc == 3 && std::string_view(argv[1]) == "--floor";
    if (argc != 2 && !floor) {
        std::fprintf(stderr, "usage: cold_reads [--floor] CONFIG_DIR\n");
        return 2;
    }
    setenv("XDG_CONFIG_HOME", argv[argc - 1], 1);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (!(floor ? ReadAndOnePass() : StartupReads()))
        return 1;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    std::printf("reads_us %lld\n", static_cast<long long>(us));
    return 0;
}
