#include "bench/driver/Report.h"

#include <algorithm>
#include <cstdio>
#include <windows.h>

#include "bench/driver/Measure.h"

namespace bench {

namespace {

std::string Number(double value) {
    char text[32];
    const double size = value < 0 ? -value : value;
    std::snprintf(text, sizeof text,
                  size >= 1000  ? "%.0f"
                  : size >= 10  ? "%.1f"
                  : size >= 0.1 ? "%.2f"
                                : "%.2g",
                  value);
    return text;
}

std::string Ratio(double program, double baseline) {
    if (baseline == 0) {
        return "-";
    }
    char text[32];
    const double ratio = program / baseline;
    // Three decimals, so that a ratio just over its goal does not print as the goal itself.
    std::snprintf(text, sizeof text,
                  ratio >= 100  ? "%.0fx"
                  : ratio >= 10 ? "%.2fx"
                                : "%.3fx",
                  ratio);
    return text;
}

std::string Padded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// median, min and max of values, or "-" for none.
std::string Spread(const std::vector<double>& values) {
    if (values.empty()) {
        return "-";
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return Number(Median(values)) + " (" + Number(*low) + "-" + Number(*high) + ")";
}

} // namespace

Figure RatioFigure(const std::string& what, const std::string& unit, double program,
                   double baseline, double limit, const std::string& baselineName) {
    char goal[64];
    std::snprintf(goal, sizeof goal, "<= %.2fx %s", limit, baselineName.c_str());
    return {what, unit, program, baseline, goal, program <= limit * baseline ? "pass" : "miss"};
}

void Report::NotMeasured(const std::string& what, const std::string& why) {
    figures_.push_back({what, "", 0, 0, "", "NOT MEASURED: " + why});
    complete_ = false;
}

void Report::Print() const {
    PrintLine("");
    PrintLine(Padded("runs", 40) + Padded("unit", 8) + RightAligned("n", 3) + "  " +
              Padded("program: median (min-max)", 30) + "baseline: median (min-max)");
    for (const Series& series : series_) {
        PrintLine(Padded(series.what, 40) + Padded(series.unit, 8) +
                  RightAligned(std::to_string(series.program.size()), 3) + "  " +
                  Padded(Spread(series.program), 30) + Spread(series.baseline) + ", " +
                  series.baselineName);
    }
    if (!notes_.empty()) {
        PrintLine("");
    }
    for (const std::string& note : notes_) {
        PrintLine("Note: " + note);
    }
    PrintLine("");
    PrintLine(Padded("figure", 40) + RightAligned("program", 16) + RightAligned("baseline", 16) +
              RightAligned("ratio", 9) + "  " + Padded("goal", 38) + "result");
    for (const Figure& figure : figures_) {
        if (figure.result.starts_with("NOT MEASURED")) {
            PrintLine(Padded(figure.what, 40) + figure.result);
            continue;
        }
        PrintLine(Padded(figure.what, 40) +
                  RightAligned(Number(figure.program) + " " + figure.unit, 16) +
                  RightAligned(Number(figure.baseline) + " " + figure.unit, 16) +
                  RightAligned(Ratio(figure.program, figure.baseline), 9) + "  " +
                  Padded(figure.goal, 38) + figure.result);
    }
}

void PrintLine(const std::string& text) {
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

} // namespace bench
