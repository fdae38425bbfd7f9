#pragma once

#include <string>
#include <vector>

#include "bench/driver/Statistics.h"

namespace bench {

// One row of the table: the runs of a program and of its baseline, in unit.
struct Series {
    std::string what;
    std::string unit;
    std::vector<double> program;
    std::vector<double> baseline;
    std::string baselineName;
    // Whether the runs are summed up by their mean, not their median: for figures counted in
    // steps as coarse as their differences, such as Wine's processor time in 10 ms ticks.
    bool byMean = false;
};

// One figure: the program's value beside its baseline's, and the goal it is held to.
struct Figure {
    std::string what;
    std::string unit;
    double program = 0;
    double baseline = 0;
    std::string goal;
    // "pass", "miss", "reported" (a figure without a goal of its own), or why it could not be
    // measured.
    std::string result;
    // How far the figure moved from the first half of the runs to the second, in percent of
    // the first: of the pairs' ratios for a ratio, else of the program's runs.
    double halvesMoved = 0;
    // The figure's ratio: the median of the pairs' ratios, each run of the program to the run of
    // its baseline next to it; 0 where it is the program's value over the baseline's.
    double ratio = 0;
    // Where the middle half of the pairs' ratios lies, or of the program's runs (in unit) where
    // ofRatios is false; none where both ends are 0.
    MiddleHalf middleHalf{};
    bool ofRatios = true;
};

// The medians of series' runs beside each other, and the median of the pairs' ratios with
// their middle half: pass when that ratio is at most limit. Runs summed up by their mean are
// compared by the ratio of their means, without a spread: Wine's 10 ms ticks make a pair's
// ratio meaningless.
Figure RatioFigure(const Series& series, double limit);

} // namespace bench
