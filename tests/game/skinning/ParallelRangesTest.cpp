// The binding steps' splitter on its kept threads: every item once, failures rethrown
// after all ranges ended, a split inside a range run in place, and the threads reused.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "game/skinning/ParallelRanges.h"

namespace {

using blockbox::ParallelRanges;

// Adds up what the ranges given out by ParallelRanges::Run cover, with atomic counters because
// several threads may write at once. Repeated and follow-up calls check that the splitter still
// works after a normal run and after a failure.
TEST(ParallelRangesTest, EveryItemRunsOnceForAnyCountAndAgainOnTheSameThreads) {
    // The counts include nothing at all, fewer items than the 64 passed below, and 4097, one more
    // than 64 times 64.
    for (std::size_t count : {0u, 1u, 7u, 1000u, 4097u, 100000u}) {
        for (int round = 0; round < 3; ++round) {
            std::vector<std::atomic<int>> seen(count);
            ParallelRanges::Run(count, 64, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    seen[i].fetch_add(1);
                }
            });
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(seen[i].load(), 1) << "count " << count << ", item " << i;
            }
        }
    }
}

TEST(ParallelRangesTest, AFailureIsRethrownOnceEveryRangeHasEnded) {
    std::atomic<std::size_t> done{0}, firstEnd{0};
    EXPECT_THROW(ParallelRanges::Run(10000, 100,
                                     [&](std::size_t begin, std::size_t end) {
                                         // Only one range starts at zero, so exactly one throws.
                                         // Its end is noted because the test does not know where
                                         // the splitter cuts.
                                         if (begin == 0) {
                                             firstEnd = end;
                                             throw std::runtime_error("first range");
                                         }
                                         done.fetch_add(end - begin);
                                     }),
                 std::runtime_error);
    // If the first range were 0 to 100, the others would have to add up to 9900. A smaller sum
    // would mean that the error came out before they had ended.
    EXPECT_EQ(done.load(), 10000u - firstEnd.load());
    // The threads serve the next call.
    std::atomic<std::size_t> all{0};
    ParallelRanges::Run(10000, 100,
                        [&](std::size_t begin, std::size_t end) { all.fetch_add(end - begin); });
    EXPECT_EQ(all.load(), 10000u);
}

TEST(ParallelRangesTest, ASplitInsideARangeRunsInPlace) {
    std::atomic<std::size_t> inner{0};
    // Each of the 64 outer items splits 1000 more while its own range is still running; the call
    // must return instead of waiting for threads that are already busy.
    ParallelRanges::Run(64, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            ParallelRanges::Run(1000, 10,
                                [&](std::size_t b, std::size_t e) { inner.fetch_add(e - b); });
        }
    });
    EXPECT_EQ(inner.load(), 64u * 1000u);
}

}  // namespace
