#pragma once
// Keeps tagged buttons' proportions when the screen's width changes (a rotation): each
// target's y scale becomes its x scale times width / height. Nothing happens at start.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class AspectScaler : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    virtual void Rescale();

    // ---- fields ----
    float lastWidth = 0.0f;
    float aspect = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> targets;
};

}  // namespace blockbox
