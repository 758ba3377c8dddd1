#pragma once
// Runs work over [0, count) in contiguous ranges on kept worker threads and the calling
// thread; every range has ended before Run returns and a failure in any range is rethrown
// afterwards. For steps whose items are independent, so that any split gives
// exactly the result of one pass in order.
#include <cstddef>
#include <functional>

namespace blockbox {

class ParallelRanges {
public:
    ParallelRanges() = delete;

    // `work(begin, end)` over ranges of at least `minimumPerRange` items, at most one per
    // processor.
    static void Run(std::size_t count, std::size_t minimumPerRange,
                    const std::function<void(std::size_t, std::size_t)>& work);

    // At most this many ranges at once; 0 means one per processor (1 runs everything on
    // the calling thread, in order).
    static inline std::size_t threadLimit = 0;
};

}  // namespace blockbox
