#include "bench/driver/Figure.h"

#include <cstdio>

namespace bench {

Figure RatioFigure(const Series& series, double limit) {
    char goal[64];
    std::snprintf(goal, sizeof goal, "<= %.2fx %s", limit, series.baselineName.c_str());
    Figure figure{series.what,
                  series.unit,
                  Centre(series.program, series.byMean),
                  Centre(series.baseline, series.byMean),
                  goal,
                  ""};
    if (series.byMean) {
        figure.ratio = figure.baseline == 0 ? 0 : figure.program / figure.baseline;
        figure.halvesMoved = HalvesMoved(series.program, series.baseline, true);
    } else {
        const std::vector<double> ratios = PairRatios(series.program, series.baseline);
        figure.ratio = Median(ratios);
        figure.middleHalf = MiddleHalfOf(ratios);
        figure.halvesMoved = HalvesMoved(ratios);
    }
    figure.result = figure.ratio <= limit ? "pass" : "miss";
    return figure;
}

} // namespace bench
