#pragma once
// A voxel figure that walks over voxel ground by the arrow keys: it faces the way it is
// told, stops in front of anything taller than a step, climbs steps and falls off edges.
// Its own body parts (child volumes) never count as ground.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/voxel/engine/VoxelFrameAnimator.h"

namespace blockbox {

class VoxelCharacterWalker : public engine::Behaviour {
public:
    static constexpr float stride = 0.075f;
    static constexpr float climbStep = 0.1f;
    static constexpr float fallStart = 0.1f;
    static constexpr float fallGain = 0.01f;

    void Update() override;

    // The step, or zero when a wall stands within reach ahead.
    engine::Vector3 CheckMove(const engine::Vector3& step) const;
    void UpdateFalling();
    bool IsSolidAt(const engine::Vector3& point) const;

    engine::Ref<VoxelFrameAnimator> primaryAnimator;
    engine::Ref<VoxelFrameAnimator> secondaryAnimator;
    bool isFalling = false;
    bool isClimbing = false;
    float fallSpeed = 0.0f;
};

}  // namespace blockbox
