#include "game/skinning/ParallelRanges.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace blockbox {

void ParallelRanges::Run(std::size_t count, std::size_t minimumPerRange,
                         const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t processors =
        threadLimit > 0 ? threadLimit : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t ranges = std::max<std::size_t>(
        1, std::min(processors, count / std::max<std::size_t>(1, minimumPerRange)));
    if (ranges <= 1) {
        work(0, count);
        return;
    }
    const std::size_t step = (count + ranges - 1) / ranges;
    std::vector<std::exception_ptr> failures(ranges);
    std::vector<std::thread> workers;
    workers.reserve(ranges - 1);
    auto guarded = [&](std::size_t r) {
        try {
            work(std::min(count, r * step), std::min(count, (r + 1) * step));
        } catch (...) {
            failures[r] = std::current_exception();
        }
    };
    for (std::size_t r = 1; r < ranges; ++r) {
        try {
            workers.emplace_back(guarded, r);
        } catch (...) {
            guarded(r);  // no thread to be had: this range runs here
        }
    }
    guarded(0);
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace blockbox
