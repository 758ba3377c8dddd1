#pragma once
// Keeps its object across scene loads; an object woken later with one removes itself.
#include "engine/core/Behaviour.h"

namespace blockbox {

class PersistentObject : public engine::Behaviour {
public:
    static inline engine::Ref<PersistentObject> instance;
    void Awake() override;
};

}  // namespace blockbox
