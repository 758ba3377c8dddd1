#pragma once
// A saved voxel model brought to life. It sits inside a creature entry (an instance of
// the persistent controller's entry prefab) beside the entry's voxel model, body and rig.
// Activate loads the parts of a saved slot into the part volumes, waits one fixed step and
// builds: the chunk meshes are merged into one mesh on the body, bound to the rig by the
// skin binder, and the skinned creature is moved under creatureRoot while the voxel model
// is hidden. A creature is merged and skinned once; later builds only reset its animator.
//
// Sections: activation; loading; building; looks.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/mesh/MeshFilter.h"

namespace blockbox {

class AnimatedCreature : public engine::Behaviour {
public:
    // The three name lists the skin binder gets: mutual blends, child blends, bend joints.
    static constexpr const char* mutualBlendList = "Hips,Chest";
    static constexpr const char* childBlendList = "Leg,Tail";
    static constexpr const char* bendJointList = "Leg";

    // Activates the entry (the parent of this object, or this object at the root) and
    // starts the activation routine for the saved model of `slot`. Returns at once.
    void Activate(int slot);
    // Resets the animator bools; the first time, with a model, merges, skins and shows the
    // creature. Adds the creature's model object to PersistentController::creatureParts
    // once.
    void BuildSkinnedModel();
    // Loads every saved part of `slot` into the part volumes under `root`; the number of
    // parts loaded. Corrupt parts are logged and keep the prefab's voxels.
    int LoadParts(int slot, const engine::Ref<engine::GameObject>& root);
    // Whether a part of `slot` is stored for one of the loadable part volumes.
    bool HasSavedModel(int slot) const;
    void ShowVoxelModel();
    void ShowSkinnedObject();

    bool isSkinned() const { return static_cast<bool>(skinnedObject); }

    // ---- fields, in their table's order (set by the entry prefab) ----
    engine::Ref<engine::MeshFilter> bodyMeshFilter;
    engine::Ref<engine::GameObject> modelRoot;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> rig;
    engine::Ref<engine::Transform> creatureRoot;
    engine::Ref<engine::GameObject> modelHolder;
    engine::Ref<engine::GameObject> skinnedObject;
    engine::Ref<engine::Animator> animator;
    float creatureScale = 1.0f;
    std::vector<std::uint8_t> lastLoadedData;
    std::vector<engine::Ref<engine::GameObject>> paintVolumeHolders;
    int count = 0;
    std::vector<engine::Ref<engine::GameObject>> extraObjects;

    // The slot of the last Activate (0 before any) and the completed builds.
    int slot = 0;
    int buildCount = 0;

private:
    engine::Coroutine ActivationRoutine(int modelSlot);
    void MergeAndSkin();
    void SetAnimatorBool(const char* name, bool value);
    engine::GameObject* EntryObject();
};

}  // namespace blockbox
