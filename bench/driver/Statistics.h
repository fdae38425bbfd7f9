#pragma once

#include <vector>

namespace bench {

// The value below which the share p (0 to 1) of values lies, read between the two nearest
// values when it falls between them; 0 for none.
double Quantile(std::vector<double> values, double p);

// The median of values (the mean of the middle two for an even count); 0 for none.
double Median(const std::vector<double>& values);

// The median of values, or their mean.
double Centre(const std::vector<double>& values, bool byMean);

// Where the middle half of values lies: from the first quartile to the third.
struct MiddleHalf {
    double low = 0;
    double high = 0;
};
MiddleHalf MiddleHalfOf(const std::vector<double>& values);

// The ratio of each run of a program to the run of its baseline made next to it: program[i]
// over baseline[i], for as many runs as both have. A pair whose baseline took nothing is left
// out.
std::vector<double> PairRatios(const std::vector<double>& program,
                               const std::vector<double>& baseline);

// How far the median (or mean) of values moved from the first half of them to the second, in
// percent of the first; the middle run of an odd number is in neither.
double HalvesMoved(const std::vector<double>& values, bool byMean = false);
// The same for the ratio of the medians (or means) of program and baseline, run for run.
double HalvesMoved(const std::vector<double>& program, const std::vector<double>& baseline,
                   bool byMean);

} // namespace bench
