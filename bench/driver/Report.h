#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bench/driver/Figure.h"

namespace bench {

// What the benchmark found: a table of the runs, notes, then one line a figure.
class Report {
public:
    void Add(Series series) { series_.push_back(std::move(series)); }
    void Add(Figure figure) { figures_.push_back(std::move(figure)); }
    // A figure that could not be measured, and why.
    void NotMeasured(const std::string& what, const std::string& why);
    // Something a reader of the figures should know, printed before them.
    void Note(const std::string& text) { notes_.push_back(text); }
    // The steps of one install, each timed once, in order: a column of the table of steps,
    // under the heading column; steps of the same name in other columns share their row, and
    // in the same column add up.
    void AddSteps(const std::string& column,
                  const std::vector<std::pair<std::string, double>>& steps);

    void Print() const;
    // Whether every figure was measured.
    bool Complete() const { return complete_; }

private:
    void PrintSteps() const;

    std::vector<Series> series_;
    std::vector<Figure> figures_;
    std::vector<std::string> notes_;
    std::vector<std::string> stepColumns_;
    // Each step's name and its nanoseconds in each column (negative: not taken there).
    std::vector<std::pair<std::string, std::vector<double>>> steps_;
    bool complete_ = true;
};

// Writes text and a line end to the standard output, as it is (UTF-8).
void PrintLine(const std::string& text);

} // namespace bench
