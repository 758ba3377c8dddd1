#pragma once
// Walks a skinned creature round the gallery's meadow on a circle of its own (chosen by
// its model's slot). Creatures live on the persistent controller across scenes; they are
// drawn only while the creations gallery is the active scene.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/maker/AnimatedCreature.h"

namespace blockbox {

class CreatureWalker : public engine::Behaviour {
public:
    void Update() override;

    // The circle of a slot: its radius and where on it the creature starts (radians).
    static float RadiusOf(int slot);
    static float PhaseOf(int slot);

    engine::Ref<AnimatedCreature> creature;
    engine::Vector3 centre;
    // Metres a second along the circle.
    float speed = 0.45f;

private:
    float clock_ = 0.0f;
    bool shown_ = true;
};

}  // namespace blockbox
