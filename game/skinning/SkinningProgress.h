#pragma once
// How far a skin binder's Run has come, 0 to 1. The binder writes it from the thread that
// runs it; an atomic so that another thread may read it while the run goes on.
#include <atomic>

namespace blockbox {

class SkinningProgress {
public:
    std::atomic<double> value{0.0};
};

}  // namespace blockbox
