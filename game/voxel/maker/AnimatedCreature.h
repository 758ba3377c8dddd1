#pragma once
// A saved voxel model brought to life. It sits inside a creature entry (an instance of
// the persistent controller's entry prefab). So far it offers what the persistent
// controller calls: Activate and BuildSkinnedModel, with the animator steps and the
// bookkeeping of the build. Loading the model's parts, merging the chunk meshes and
// binding them to the rig join it with the voxel engine and the skinning module.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class AnimatedCreature : public engine::Behaviour {
public:
    // Activates the entry (the parent of this object, or this object at the root) and
    // starts the activation routine for the saved model of `slot`: one fixed-update step,
    // then BuildSkinnedModel. Returns at once.
    void Activate(int slot);
    // Pulses the rebuild bool, rebuilds the model and adds the model object (`body`, or
    // this object without one) to PersistentController::creatureParts once; then sets the
    // skinned bool.
    void BuildSkinnedModel();

    // ---- fields (set by the entry prefab) ----
    // The model object handed to the skinning; what creatureParts receives.
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::Animator> animator;
    // The slot of the last Activate (0 before any).
    int slot = 0;
    // Completed builds.
    int buildCount = 0;

private:
    engine::Coroutine ActivationRoutine();
    void SetAnimatorBool(const char* name, bool value);
};

}  // namespace blockbox
