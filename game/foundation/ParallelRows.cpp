/*
 * Divides a row count into contiguous slices, runs all but the last on new threads and the last on
 * the caller, then joins. Failures cross threads through one exception pointer guarded by a mutex.
 */
#include "game/foundation/ParallelRows.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace blockbox {

int ParallelRows::ProcessorCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

int ParallelRows::Run(int rowCount, int threadCount, const std::function<void(RowRange)>& work) {
    if (rowCount <= 0) {
        return 0;
    }
    int slices = threadCount > 0 ? threadCount : ProcessorCount();
    slices = std::min(slices, rowCount);
    // Rounded down: 10 rows in 4 slices gives 2 each, so the workers take [0,2), [2,4) and [4,6)
    // and the caller takes [6,10).
    const int slice = rowCount / slices;

    std::mutex failureLock;
    std::exception_ptr failure;
    auto runGuarded = [&](RowRange range) {
        try {
            work(range);
        } catch (...) {
            std::lock_guard<std::mutex> hold(failureLock);
            // Only the first failure is kept; later ones are dropped.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };

    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(slices - 1));
    bool startFailed = false;
    try {
        for (int i = 0; i + 1 < slices; ++i) {
            workers.emplace_back(runGuarded, RowRange{i * slice, (i + 1) * slice});
        }
    } catch (...) {
        // A thread could not be started: the slices already running still finish and are
        // joined below; the caller's own slice is skipped, as the result is incomplete.
        startFailed = true;
        std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (!startFailed) {
        runGuarded(RowRange{(slices - 1) * slice, rowCount});
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Read without the lock, since every worker has been joined by now.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return slices;
}

}  // namespace blockbox
