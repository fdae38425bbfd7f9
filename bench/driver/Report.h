#pragma once

#include <string>
#include <vector>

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
    // the first: the ratio of the medians for a ratio, else the program's median.
    double halvesMoved = 0;
};

// The medians of series' runs beside each other: pass when the program's is at most limit times
// the baseline's.
Figure RatioFigure(const Series& series, double limit);

// The median of values, or their mean.
double Centre(const std::vector<double>& values, bool byMean);

// How far the median (or mean) of values moved from the first half of them to the second, in
// percent of the first; the middle run of an odd number is in neither.
double HalvesMoved(const std::vector<double>& values, bool byMean = false);
// The same for the ratio of the medians (or means) of program and baseline, run for run.
double HalvesMoved(const std::vector<double>& program, const std::vector<double>& baseline,
                   bool byMean = false);

// What the benchmark found: a table of the runs, notes, then one line a figure.
class Report {
public:
    void Add(Series series) { series_.push_back(std::move(series)); }
    void Add(Figure figure) { figures_.push_back(std::move(figure)); }
    // A figure that could not be measured, and why.
    void NotMeasured(const std::string& what, const std::string& why);
    // Something a reader of the figures should know, printed before them.
    void Note(const std::string& text) { notes_.push_back(text); }

    void Print() const;
    // Whether every figure was measured.
    bool Complete() const { return complete_; }

private:
    std::vector<Series> series_;
    std::vector<Figure> figures_;
    std::vector<std::string> notes_;
    bool complete_ = true;
};

// Writes text and a line end to the standard output, as it is (UTF-8).
void PrintLine(const std::string& text);

} // namespace bench
