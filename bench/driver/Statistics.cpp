#include "bench/driver/Statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {

namespace {

std::vector<double> Half(const std::vector<double>& values, bool second) {
    const size_t half = values.size() / 2;
    return second
               ? std::vector<double>(values.end() - static_cast<std::ptrdiff_t>(half), values.end())
               : std::vector<double>(values.begin(),
                                     values.begin() + static_cast<std::ptrdiff_t>(half));
}

double Moved(double first, double second) {
    return first == 0 ? 0 : (second / first - 1) * 100;
}

} // namespace

double Quantile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, values.size() - 1);
    const double share = at - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * share;
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

double Centre(const std::vector<double>& values, bool byMean) {
    if (!byMean || values.empty()) {
        return Median(values);
    }
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

MiddleHalf MiddleHalfOf(const std::vector<double>& values) {
    return {Quantile(values, 0.25), Quantile(values, 0.75)};
}

std::vector<double> PairRatios(const std::vector<double>& program,
                               const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (size_t run = 0; run < std::min(program.size(), baseline.size()); ++run) {
        if (baseline[run] != 0) {
            ratios.push_back(program[run] / baseline[run]);
        }
    }
    return ratios;
}

double HalvesMoved(const std::vector<double>& values, bool byMean) {
    return Moved(Centre(Half(values, false), byMean), Centre(Half(values, true), byMean));
}

double HalvesMoved(const std::vector<double>& program, const std::vector<double>& baseline,
                   bool byMean) {
    const auto ratio = [&](bool second) {
        const double base = Centre(Half(baseline, second), byMean);
        return base == 0 ? 0 : Centre(Half(program, second), byMean) / base;
    };
    return Moved(ratio(false), ratio(true));
}

} // namespace bench
