/*
 * Checks how ParallelRows::Run cuts a number of rows into slices, and what it does when a slice
 * throws. The callbacks record what they were given, and the tests compare that with the expected
 * slices once Run has returned. Because callbacks may run at the same time, what they share is
 * guarded by a mutex or is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "game/foundation/ParallelRows.h"

using blockbox::ParallelRows;
using blockbox::RowRange;

namespace {

struct SplitCase {
    int rows;
    int threads;
    std::vector<std::pair<int, int>> ranges;  // in start order
};

class ParallelRowsSplit : public ::testing::TestWithParam<SplitCase> {};

}  // namespace

TEST_P(ParallelRowsSplit, CoversEveryRowOnceInTheExpectedSlices) {
    const SplitCase& c = GetParam();
    // Guards both vectors below, which callbacks on different threads write.
    std::mutex lock;
    std::vector<std::pair<int, int>> seen;
    std::vector<int> hits(c.rows, 0);
    int slices = ParallelRows::Run(c.rows, c.threads, [&](RowRange range) {
        std::lock_guard<std::mutex> hold(lock);
        seen.emplace_back(range.start, range.end);
        for (int row = range.start; row < range.end; ++row) {
            ++hits[row];
        }
    });
    // Slices finish in no fixed order, so they are sorted by start before the comparison.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, c.ranges);
    EXPECT_EQ(slices, static_cast<int>(c.ranges.size()));
    for (int row = 0; row < c.rows; ++row) {
        EXPECT_EQ(hits[row], 1) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelRowsSplit,
    ::testing::Values(SplitCase{10, 1, {{0, 10}}},
                      // The last slice, run by the caller, takes the remainder.
                      SplitCase{10, 3, {{0, 3}, {3, 6}, {6, 10}}},
                      // Fewer rows than threads: one row per slice.
                      SplitCase{3, 8, {{0, 1}, {1, 2}, {2, 3}}}, SplitCase{1, 15, {{0, 1}}},
                      SplitCase{0, 4, {}}));

TEST(ParallelRows, AFailingSliceIsReportedAfterEveryWorkerHasFinished) {
    std::atomic<int> finished{0};
    // With 8 rows on 8 threads each slice is one row, so the start names the slice.
    for (int failing : {0, 3, 7}) {  // a worker slice, a middle one, the caller's own
        finished = 0;
        EXPECT_THROW(ParallelRows::Run(8, 8,
                                       [&](RowRange range) {
                                           if (range.start == failing) {
                                               throw std::runtime_error("slice failed");
                                           }
                                           ++finished;
                                       }),
                     std::runtime_error);
        // Read right after Run has thrown: the seven other slices must already be done.
        EXPECT_EQ(finished.load(), 7) << "failing slice " << failing;
    }
}

TEST(ParallelRows, ZeroThreadsMeansEveryProcessor) {
    EXPECT_GE(ParallelRows::ProcessorCount(), 1);
    // The smaller number is expected, since there are never more slices than rows.
    const int rows = 1000;
    EXPECT_EQ(ParallelRows::Run(rows, 0, [](RowRange) {}),
              std::min(rows, ParallelRows::ProcessorCount()));
}
