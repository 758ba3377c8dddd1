#pragma once
// A label copied from a prefab at start, hidden until Fade shows it and lets it fade out
// over a second (then it hides again at its first alpha).
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

class FloatingLabel : public engine::Behaviour {
public:
    void Start() override;
    virtual engine::Coroutine Fade();

    // ---- fields ----
    engine::Ref<engine::GameObject> labelPrefab;
    engine::Ref<engine::GUITexture> label;
    float baseAlpha = 0.0f;
};

}  // namespace blockbox
