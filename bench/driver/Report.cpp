#include "bench/driver/Report.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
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

std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f%%", value);
    return text;
}

std::string Padded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// median (or mean), min and max of values, or "-" for none.
std::string Spread(const std::vector<double>& values, bool byMean) {
    if (values.empty()) {
        return "-";
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return Number(Centre(values, byMean)) + " (" + Number(*low) + "-" + Number(*high) + ")";
}

} // namespace

namespace {

std::vector<double> Half(const std::vector<double>& values, bool second) {
    const size_t half = values.size() / 2;
    return second ? std::vector<double>(values.end() - half, values.end())
                  : std::vector<double>(values.begin(), values.begin() + half);
}

double Moved(double first, double second) {
    return first == 0 ? 0 : (second / first - 1) * 100;
}

} // namespace

double Centre(const std::vector<double>& values, bool byMean) {
    if (!byMean || values.empty()) {
        return Median(values);
    }
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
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

Figure RatioFigure(const Series& series, double limit) {
    char goal[64];
    std::snprintf(goal, sizeof goal, "<= %.2fx %s", limit, series.baselineName.c_str());
    const double program = Centre(series.program, series.byMean);
    const double baseline = Centre(series.baseline, series.byMean);
    return {series.what,
            series.unit,
            program,
            baseline,
            goal,
            program <= limit * baseline ? "pass" : "miss",
            HalvesMoved(series.program, series.baseline, series.byMean)};
}

void Report::NotMeasured(const std::string& what, const std::string& why) {
    figures_.push_back({what, "", 0, 0, "", "NOT MEASURED: " + why});
    complete_ = false;
}

void Report::Print() const {
    PrintLine("");
    PrintLine(Padded("runs", 40) + Padded("unit", 8) + RightAligned("n", 3) + "  " +
              Padded("program: median (min-max)", 30) + "baseline: median (min-max)" +
              ", CPU times: mean (min-max)");
    for (const Series& series : series_) {
        PrintLine(Padded(series.what, 40) + Padded(series.unit, 8) +
                  RightAligned(std::to_string(series.program.size()), 3) + "  " +
                  Padded(Spread(series.program, series.byMean), 30) +
                  Spread(series.baseline, series.byMean) + ", " + series.baselineName);
    }
    if (!notes_.empty()) {
        PrintLine("");
    }
    for (const std::string& note : notes_) {
        PrintLine("Note: " + note);
    }
    PrintLine("");
    PrintLine(Padded("figure", 40) + RightAligned("program", 16) + RightAligned("baseline", 16) +
              RightAligned("ratio", 9) + "  " + Padded("goal", 38) + Padded("result", 10) +
              "halves moved");
    for (const Figure& figure : figures_) {
        if (figure.result.starts_with("NOT MEASURED")) {
            PrintLine(Padded(figure.what, 40) + figure.result);
            continue;
        }
        PrintLine(
            Padded(figure.what, 40) + RightAligned(Number(figure.program) + " " + figure.unit, 16) +
            RightAligned(Number(figure.baseline) + " " + figure.unit, 16) +
            RightAligned(Ratio(figure.program, figure.baseline), 9) + "  " +
            Padded(figure.goal, 38) + Padded(figure.result, 10) + Percent(figure.halvesMoved));
    }
}

void PrintLine(const std::string& text) {
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

} // namespace bench
