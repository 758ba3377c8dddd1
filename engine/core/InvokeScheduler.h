#pragma once
// Delayed and repeating calls, each owned by a behaviour and cancelled with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OwnerIndex.h"

namespace engine {

class Behaviour;

class InvokeScheduler {
public:
    void Add(Behaviour* owner, std::string name, std::function<void()> call, float delay,
             float repeatRate);
    // The owner's calls (only those named `name`, when given).
    void Cancel(const Behaviour* owner, const std::string* name);
    bool Has(const Behaviour* owner, const std::string* name) const;
    // Runs the calls that are due.
    void Run();
    void Clear();

private:
    struct Invocation {
        Behaviour* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double dueTime = 0.0;
        float repeatRate = -1.0f;
        bool cancelled = false;
    };
    void EraseCancelled();

    std::vector<std::unique_ptr<Invocation>> invokes_;
    OwnerIndex<Invocation> byOwner_;
    std::size_t cancelled_ = 0;
};

}  // namespace engine
