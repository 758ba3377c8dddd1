#pragma once
// Models built in code for the skinning scene: a two-bone bar and a small voxel creature,
// each a static mesh on its model object beside the rig it is bound to.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace blockbox {

struct SkinningModel {
    engine::Ref<engine::GameObject> model;  // holds the mesh object
    engine::Ref<engine::GameObject> rig;    // the rig's root object
};

class SkinningModels {
public:
    SkinningModels() = delete;

    // Rig names of the bar: Base (at the foot), Middle (at half height), Tip.
    static constexpr const char* barMiddleName = "Middle";
    static constexpr float barHeight = 2.0f;
    static constexpr int barRows = 16;

    // A square bar, 0.4 wide and 2 high, standing on `position`, in rows of quads.
    static SkinningModel MakeBar(const engine::Vector3& position,
                                 const engine::Ref<engine::Material>& material);
    // A four-legged creature of cubes (head, body, legs, tail) standing on `position`,
    // with a rig of hips, chest, head, legs with feet and a tail.
    static SkinningModel MakeVoxelCreature(const engine::Vector3& position,
                                           const engine::Ref<engine::Material>& material);

    // The name lists the creature's binder is made with.
    static constexpr const char* creatureMutualBlends = "Hips,Chest";
    static constexpr const char* creatureChildBlends = "Leg";
    static constexpr const char* creatureBendJoints = "Leg";
};

}  // namespace blockbox
