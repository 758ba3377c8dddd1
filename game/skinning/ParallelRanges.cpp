#include "game/skinning/ParallelRanges.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "engine/render/SkinWorkers.h"

namespace blockbox {

namespace {
thread_local bool insideRange = false;
}  // namespace

void ParallelRanges::Run(std::size_t count, std::size_t minimumPerRange,
                         const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t processors =
        threadLimit > 0 ? threadLimit : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t ranges = std::max<std::size_t>(
        1, std::min(processors, count / std::max<std::size_t>(1, minimumPerRange)));
    // A range that splits again runs its split in place: the kept threads are all busy.
    if (ranges <= 1 || insideRange) {
        work(0, count);
        return;
    }
    const std::size_t step = (count + ranges - 1) / ranges;
    std::vector<std::exception_ptr> failures(ranges);
    // Kept threads: a binding runs these steps dozens of times, and a thread start per
    // range cost more than some steps themselves.
    engine::detail::SkinWorkers::Wide().Run(ranges, [&](std::size_t r) {
        insideRange = true;
        try {
            work(std::min(count, r * step), std::min(count, (r + 1) * step));
        } catch (...) {
            failures[r] = std::current_exception();
        }
        insideRange = false;
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace blockbox
