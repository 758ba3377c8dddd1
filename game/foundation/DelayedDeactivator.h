#pragma once
// Each time it is enabled on an active object, deactivates the object 1.2 s later.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class DelayedDeactivator : public engine::Behaviour {
public:
    static constexpr float delaySeconds = 1.2f;
    static constexpr const char* routineName = "DeactivateLater";

    void Awake() override;
    void OnEnable() override;

private:
    engine::Coroutine DeactivateLater();
};

}  // namespace blockbox
