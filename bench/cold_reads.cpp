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
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// The least a reader can do: its buffer's pages provided in one call, the file read into
// it, and one pass over the bytes.
bool ReadAndOnePass()
{
    const int fd = open(tarvik::platform::ProfilePath("tarvik.INI").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    const auto size = static_cast<std::size_t>(lseek(fd, 0, SEEK_END));
    text.reserve(size);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(text.data()) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(text.data()) + size) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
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
