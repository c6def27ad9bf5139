// The INI engine's own figures: parsing a 1 MB and a 100 MB profile of typical lines
// (MB/s; target 300 or more); what start-up spends on a 1 MB profile, against the least
// any reader must spend on it (reading the file and passing over it once); and saving a
// confirmed settings sheet (a batch of 18 writes) against one durable rewrite of the same
// file with the same content (the ratio; target 1.5 or less).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "core/settings_table.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "tests/platform/settings_batch.h"

namespace {

namespace fs = std::filesystem;
using tarvik::platform::ini::Document;
using tarvik::platform::IniFile;

// Sections of the kind a profile holds: presets, the port and its mapping, options.
std::string TypicalProfile(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + 256);
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += "[Filter" + n + "]\r\nHighFreq=" + std::to_string(2300 + i % 700) +
                "\r\nLowFreq=" + std::to_string(100 + i % 1400) + "\r\nCaption=&Preset " + n +
                "\r\n\r\n[Devices" + n + "]\r\nCOM1=/dev/ttyUSB" + n +
                "\r\n; mapped by hand\r\n\r\n[Options" + n +
                "]\r\nRestoreSpace=1800\r\nRestoreMark=1600\r\nTopmost=0\r\nSavepos=1\r\n\r\n";
    }
    return text;
}

void Parse(benchmark::State& state)
{
    const std::string text = TypicalProfile(static_cast<std::size_t>(state.range(0)) << 20);
    std::optional<Document> doc;
    for (auto _ : state) {
        // The reader hands its buffer over, and freeing the last document is no parsing.
        state.PauseTiming();
        std::string copy = text;
        doc.reset();
        state.ResumeTiming();
        doc.emplace(std::move(copy));
        benchmark::DoNotOptimize(doc->Find("Options0", "Topmost"));
    }
    const auto bytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(Parse)->Name("parse_MB")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// A scratch directory holding a profile as it is after the first OK, or, for start-up,
// 1 MB of other sections before a port mapping (as scripts/bench makes it).
class Scratch {
public:
    Scratch()
    {
        std::string templ = (fs::temp_directory_path() / "ini-bench-XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        m_dir = templ;
        IniFile file(Profile());
        file.WriteString("Devices", "COM1", "/dev/ttyUSB0");
        file.WriteStrings(tarvik::test::SettingsBatch(0));
    }
    ~Scratch() { fs::remove_all(m_dir); }
    std::string Profile() const { return m_dir + "/tarvik.INI"; }
    std::string Large() const { return m_dir + "/large.INI"; }
    void MakeLarge() const
    {
        std::string text;
        for (int i = 0; text.size() < (1u << 20); ++i)
            text += "[Extra" + std::to_string(i) + "]\nName=Value number " + std::to_string(i) +
                    " of the filler\nCount=" + std::to_string(i) + "\n";
        text += "[Devices]\nCOM1=/dev/ttyUSB0\n";
        tarvik::platform::ReplaceFile(Large(), text, -1);
    }

private:
    std::string m_dir;
};

// Start-up's reads of a 1 MB profile that holds none of them: the file is read and parsed
// by the first, the rest are look-ups.
void StartupReads(benchmark::State& state)
{
    const Scratch scratch;
    scratch.MakeLarge();
    for (auto _ : state) {
        const tarvik::Profile profile(scratch.Large());
        tarvik::Settings settings = tarvik::LoadAllSettings(profile);
        benchmark::DoNotOptimize(settings);
        benchmark::DoNotOptimize(profile.GetProfileString(tarvik::kDevicesSection, "COM1", ""));
    }
}
BENCHMARK(StartupReads)->Name("startup_reads_1MB")->Unit(benchmark::kMicrosecond);

// The floor of any reader: the same file read into fresh memory and passed over once.
void ReadAndOnePass(benchmark::State& state)
{
    const Scratch scratch;
    scratch.MakeLarge();
    for (auto _ : state) {
        const int fd = open(scratch.Large().c_str(), O_RDONLY | O_CLOEXEC);
        std::string text;
        text.reserve(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
        lseek(fd, 0, SEEK_SET);
        char chunk[1 << 16];
        ssize_t n;
        while ((n = read(fd, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        close(fd);
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    }
}
BENCHMARK(ReadAndOnePass)->Name("read_and_one_pass_1MB")->Unit(benchmark::kMicrosecond);

// Saves alternate with rewrites, so both meet the same disk at the same moments: the
// batch writes one content, the rewrite writes the same content again, and the next
// batch changes every key back. Each is one durable replacement of the same file.
void BatchAgainstRewrite(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Scratch scratch;
    std::string contents[2];
    for (int i = 0; i < 2; ++i) {
        IniFile(scratch.Profile()).WriteStrings(tarvik::test::SettingsBatch(i + 1));
        std::ifstream in(scratch.Profile(), std::ios::binary);
        contents[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    IniFile file(scratch.Profile());
    Clock::duration batch{}, rewrite{};
    int round = 0;
    for (auto _ : state) {
        ++round;
        const Clock::time_point start = Clock::now();
        if (!file.WriteStrings(tarvik::test::SettingsBatch(round % 2 + 1)).ok)
            state.SkipWithError("the batch save failed");
        const Clock::time_point saved = Clock::now();
        if (!tarvik::platform::ReplaceFile(scratch.Profile(), contents[round % 2], -1).ok)
            state.SkipWithError("the rewrite failed");
        batch += saved - start;
        rewrite += Clock::now() - saved;
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["batch_of_18_us"] = us(batch);
    state.counters["durable_rewrite_us"] = us(rewrite);
    state.counters["ratio"] = us(batch) / us(rewrite);  // target: 1.5 or less
}
BENCHMARK(BatchAgainstRewrite)->Name("save_batch_of_18_vs_durable_rewrite")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
