// The INI engine's own figures: parsing a 1 MB and a 100 MB profile of typical lines
// (MB/s; target 300 or more), and saving a confirmed settings sheet (a batch of 18
// writes) against one durable rewrite of the same file with the same content (the ratio;
// target 1.5 or less).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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

// A scratch directory holding a profile as it is after the first OK.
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

private:
    std::string m_dir;
};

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
