#pragma once
// Destroys its own object `delay` seconds after it starts.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class DestroyAfterDelay : public engine::Behaviour {
public:
    void Start() override;

    float delay = 0.5f;

private:
    engine::Coroutine DestroyLater();
};

}  // namespace blockbox
