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

std::string Ratio(double ratio) {
    char text[32];
    // Three decimals, so that a ratio just over its goal does not print as the goal itself.
    std::snprintf(text, sizeof text,
                  ratio >= 100  ? "%.0fx"
                  : ratio >= 10 ? "%.2fx"
                                : "%.3fx",
                  ratio);
    return text;
}

std::string RatioOf(const Figure& figure) {
    if (figure.ratio != 0) {
        return Ratio(figure.ratio);
    }
    return figure.baseline == 0 ? "-" : Ratio(figure.program / figure.baseline);
}

std::string MiddleHalfOf(const Figure& figure) {
    const MiddleHalf& half = figure.middleHalf;
    if (half.low == 0 && half.high == 0) {
        return "-";
    }
    if (figure.ofRatios) {
        return Ratio(half.low) + "-" + Ratio(half.high);
    }
    return Number(half.low) + "-" + Number(half.high) + " " + figure.unit;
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

void Report::NotMeasured(const std::string& what, const std::string& why) {
    figures_.push_back({what, "", 0, 0, "", "NOT MEASURED: " + why});
    complete_ = false;
}

void Report::AddSteps(const std::string& column,
                      const std::vector<std::pair<std::string, double>>& steps) {
    stepColumns_.push_back(column);
    for (auto& [name, times] : steps_) {
        times.push_back(-1);
    }
    for (const auto& [name, nanoseconds] : steps) {
        auto row = std::find_if(steps_.begin(), steps_.end(),
                                [&](const auto& step) { return step.first == name; });
        if (row == steps_.end()) {
            steps_.emplace_back(name, std::vector<double>(stepColumns_.size(), -1));
            row = steps_.end() - 1;
        }
        // A step taken more than once (a write of each block) counts all its times.
        double& cell = row->second.back();
        cell = cell < 0 ? nanoseconds : cell + nanoseconds;
    }
}

void Report::PrintSteps() const {
    if (stepColumns_.empty()) {
        return;
    }
    PrintLine("");
    std::string heading = Padded("steps, each once, in microseconds", 60);
    for (const std::string& column : stepColumns_) {
        heading += RightAligned(column, 14);
    }
    PrintLine(heading);
    for (const auto& [name, times] : steps_) {
        std::string line = Padded(name, 60);
        for (const double nanoseconds : times) {
            line += RightAligned(nanoseconds < 0 ? "-" : Number(nanoseconds / 1000), 14);
        }
        PrintLine(line);
    }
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
    PrintSteps();
    if (!notes_.empty()) {
        PrintLine("");
    }
    for (const std::string& note : notes_) {
        PrintLine("Note: " + note);
    }
    PrintLine("");
    PrintLine(Padded("figure", 40) + RightAligned("program", 16) + RightAligned("baseline", 16) +
              RightAligned("ratio", 9) + "  " + Padded("middle half", 18) + Padded("goal", 38) +
              Padded("result", 10) + "halves moved");
    for (const Figure& figure : figures_) {
        if (figure.result.starts_with("NOT MEASURED")) {
            PrintLine(Padded(figure.what, 40) + figure.result);
            continue;
        }
        PrintLine(
            Padded(figure.what, 40) + RightAligned(Number(figure.program) + " " + figure.unit, 16) +
            RightAligned(Number(figure.baseline) + " " + figure.unit, 16) +
            RightAligned(RatioOf(figure), 9) + "  " + Padded(MiddleHalfOf(figure), 18) +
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
