/*
 * Converts clock durations to fractional microseconds and prints the median of a set of samples,
 * which a few outliers hardly move.
 */
#include "bench/bench_stats.h"

#include <algorithm>
#include <cstdio>

namespace tarvik::bench {

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> samples)
{
    // Without samples, mid - 1 below would wrap around and index out of range.
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t mid = samples.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 gives mid 2 and (2 + 4) / 2 = 3.
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

void Report(const std::string& name, const std::vector<double>& samples)
{
    std::printf("%s %.1f\n", name.c_str(), Median(samples));
    std::fflush(stdout);
}

}  // namespace tarvik::bench
