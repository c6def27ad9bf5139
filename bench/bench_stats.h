#pragma once
// Samples of one measurement and how the benchmarks report them.

#include <chrono>
#include <string>
#include <vector>

namespace tarvik::bench {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d);
double Median(std::vector<double> samples);
// Prints "name median" on a line of its own, the form scripts/bench reads.
void Report(const std::string& name, const std::vector<double>& samples);

}  // namespace tarvik::bench
