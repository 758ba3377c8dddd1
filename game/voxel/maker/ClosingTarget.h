#pragma once
// Set on the voxel maker's screens: the object whose place the scene transition's
// overlay flies to when the screen closes. The object may stay inactive; the transition
// wakes it for a frame to read where it stands.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace blockbox {

class ClosingTarget : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> closingTargetObject;
};

}  // namespace blockbox
