#pragma once
// Keeps the first object that carries it across scene loads; every later one, even after
// the first is gone, destroys itself when it wakes.
#include "engine/core/Behaviour.h"

namespace blockbox {

class KeepAlive : public engine::Behaviour {
public:
    static inline bool kept = false;
    void Awake() override;
};

}  // namespace blockbox
