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
};

// Pass when program is at most limit times baseline.
Figure RatioFigure(const std::string& what, const std::string& unit, double program,
                   double baseline, double limit, const std::string& baselineName);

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
