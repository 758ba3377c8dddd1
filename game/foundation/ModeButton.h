#pragma once
// One of the browser screen's three mutually exclusive mode buttons (a GUITexture): it acts
// on a tap while armed and available. The screen disarms all three while something else
// runs; a toggle's press makes all three unavailable for the rest of the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class ModeButton : public engine::Behaviour {
public:
    void Update() override;

    // A tap while armed and available.
    virtual void OnTap() = 0;

    // The mode button component on the object of `tag`; null when none.
    static engine::Ref<ModeButton> FindByTag(const char* tag);
    // Sets `armed` on the button of each object (null objects skipped).
    static void Arm(const engine::Ref<engine::GameObject>& object, bool armed);
    static void EnableCollider(const engine::Ref<engine::GameObject>& object);

    bool armed = true;
    bool available = true;
};

}  // namespace blockbox
