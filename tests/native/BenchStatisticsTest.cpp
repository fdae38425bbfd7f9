// The benchmark's figures sum its runs up as they say: the median of the pairs' ratios, each
// run of the program over the run of its baseline next to it, with the middle half of those
// ratios; so that a stall of one run moves neither the figure nor its verdict.

#include <vector>

#include <gtest/gtest.h>

#include "bench/driver/Figure.h"
#include "bench/driver/Statistics.h"

namespace {

using bench::Figure;
using bench::Series;

struct QuantileCase {
    const char* name;
    std::vector<double> values;
    double median;
    double firstQuartile;
    double thirdQuartile;
};

TEST(BenchStatisticsTest, MedianAndMiddleHalfOfRunsInAnyOrder) {
    const std::vector<QuantileCase> cases = {
        {"none", {}, 0, 0, 0},
        {"one", {7}, 7, 7, 7},
        {"two", {4, 2}, 3, 2.5, 3.5},
        {"odd count, unsorted", {5, 1, 4, 2, 3}, 3, 2, 4},
        {"even count, read between", {40, 10, 30, 20}, 25, 17.5, 32.5},
        {"one run ten times as long", {1, 1, 10, 1, 1}, 1, 1, 1},
    };
    for (const QuantileCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_DOUBLE_EQ(bench::Median(test.values), test.median);
        const bench::MiddleHalf half = bench::MiddleHalfOf(test.values);
        EXPECT_DOUBLE_EQ(half.low, test.firstQuartile);
        EXPECT_DOUBLE_EQ(half.high, test.thirdQuartile);
    }
}

TEST(BenchStatisticsTest, PairsEachRunWithTheBaselineRunNextToIt) {
    // Run for run, not each side sorted on its own.
    EXPECT_EQ(bench::PairRatios({10, 20, 60}, {5, 40, 30}), (std::vector<double>{2, 0.5, 2}));
    // A run the other side lacks, and a baseline that took nothing, make no pair.
    EXPECT_EQ(bench::PairRatios({6, 8, 9}, {3, 0}), (std::vector<double>{2}));
    EXPECT_TRUE(bench::PairRatios({}, {1, 2}).empty());
}

Series Runs(std::vector<double> program, std::vector<double> baseline, bool byMean = false) {
    return {"install", "ns/B", std::move(program), std::move(baseline), "copy", byMean};
}

TEST(BenchStatisticsTest, AFigureIsTheMedianOfItsPairsRatiosWithTheirMiddleHalf) {
    // The disk stalls now and then for ten times as long, for both runs of a pair (the second
    // and third) or for one alone (the fourth): the program drew three stalls, the copy two.
    // Each side's median gives 6.6 times the copy; the pairs give 1.2 whatever the stalls.
    const Figure figure =
        bench::RatioFigure(Runs({1.2, 12, 12, 12, 1.2, 1.2}, {1, 10, 10, 1, 1, 1}), 1.25);
    EXPECT_DOUBLE_EQ(figure.program, 6.6);
    EXPECT_DOUBLE_EQ(figure.baseline, 1);
    EXPECT_DOUBLE_EQ(figure.ratio, 1.2);
    EXPECT_DOUBLE_EQ(figure.middleHalf.low, 1.2);
    EXPECT_DOUBLE_EQ(figure.middleHalf.high, 1.2);
    EXPECT_TRUE(figure.ofRatios);
    EXPECT_EQ(figure.result, "pass");
    EXPECT_EQ(figure.goal, "<= 1.25x copy");
}

TEST(BenchStatisticsTest, TheMiddleHalfShowsHowSureAFigureIs) {
    const Figure figure = bench::RatioFigure(Runs({1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}), 3);
    EXPECT_DOUBLE_EQ(figure.ratio, 3);
    EXPECT_DOUBLE_EQ(figure.middleHalf.low, 2);
    EXPECT_DOUBLE_EQ(figure.middleHalf.high, 4);
}

TEST(BenchStatisticsTest, AFigureMissesItsGoalByItsPairsMedianAlone) {
    struct Case {
        const char* name;
        Series runs;
        double limit;
        const char* result;
    };
    const std::vector<Case> cases = {
        {"at the goal", Runs({2, 4, 6}, {1, 2, 3}), 2, "pass"},
        {"just over it", Runs({2.01, 4.02, 6.03}, {1, 2, 3}), 2, "miss"},
        // Two pairs of three over the goal: the median is.
        {"most pairs over", Runs({1, 5, 7}, {1, 2, 3}), 2, "miss"},
        {"one pair far over", Runs({1, 40, 3}, {1, 2, 3}), 2, "pass"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(bench::RatioFigure(test.runs, test.limit).result, test.result);
    }
}

TEST(BenchStatisticsTest, RunsCountedInCoarseTicksCompareByTheirMeans) {
    // Wine's processor times come in 10 ms ticks: a pair of 0 and 10 says nothing by itself.
    const Figure figure = bench::RatioFigure(Runs({10, 20, 10, 0}, {10, 10, 0, 20}, true), 1.05);
    EXPECT_DOUBLE_EQ(figure.ratio, 1);
    EXPECT_EQ(figure.result, "pass");
    EXPECT_DOUBLE_EQ(figure.middleHalf.low, 0);
    EXPECT_DOUBLE_EQ(figure.middleHalf.high, 0);
}

TEST(BenchStatisticsTest, HalvesMovedComparesTheFirstHalfOfTheRunsWithTheSecond) {
    EXPECT_DOUBLE_EQ(bench::HalvesMoved({1, 1, 9, 1.5, 1.5}), 50);
    EXPECT_DOUBLE_EQ(bench::HalvesMoved({2, 2, 2, 2}), 0);
    const Figure drifting = bench::RatioFigure(Runs({1, 1, 2, 2}, {1, 1, 1, 1}), 2);
    EXPECT_DOUBLE_EQ(drifting.halvesMoved, 100);
}

} // namespace
