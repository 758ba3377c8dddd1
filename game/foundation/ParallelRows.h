#pragma once
// Splits the rows of an image into slices and runs them on worker threads, the calling
// thread taking the last slice itself. Every worker is joined before Run returns, whatever
// happened; a failure in any slice (or in starting a thread) is rethrown afterwards.
#include <functional>

namespace blockbox {

// Rows [start, end) of one slice.
struct RowRange {
    int start = 0;
    int end = 0;
};

class ParallelRows {
public:
    ParallelRows() = delete;

    // The threads a call with threadCount 0 uses: the processor count (at least 1).
    static int ProcessorCount();

    // Runs `work` over rows [0, rowCount) in min(threadCount, rowCount) slices of
    // rowCount / slices rows each, the last slice taking the remainder.
    // threadCount 0 means ProcessorCount(). Returns the number of slices used.
    static int Run(int rowCount, int threadCount, const std::function<void(RowRange)>& work);
};

}  // namespace blockbox
