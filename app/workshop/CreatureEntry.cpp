// Sections: the rig; the walk; the prefab.
#include "app/workshop/CreatureEntry.h"

#include "app/workshop/WorkshopModels.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/CreatureWalker.h"
#include "game/voxel/maker/MakerNames.h"

namespace blockbox {

using namespace engine;

namespace {

// ---- the rig ------------------------------------------------------------------------

// A point of the model given in voxels, in the creature's own space (the model's bottom
// centre at the origin).
Vector3 At(float x, float y, float z) {
    // Shifts x and z alone, so y = 0 stays at the creature's feet.
    const float half = WorkshopModels::modelSize * 0.5f;
    return Vector3(x - half, y, z - half) * WorkshopModels::voxelSize;
}

// Positions are set in the creature's space; each node is placed relative to the creature.
Ref<GameObject> MakeRig(const Ref<Transform>& creature) {
    // Takes absolute model voxels, not offsets from the parent. The node is parented first and
    // then placed in world space through the creature's transform, so its local offset follows
    // from where the parent already is. Parents must therefore be placed before their children. A
    // null parent means the creature itself.
    auto place = [&creature](const char* name, const Ref<GameObject>& parent, Vector3 voxel) {
        Ref<GameObject> node = GameObject::Create(name);
        node->transform()->SetParent(parent ? parent->transform() : creature, false);
        node->transform()->SetPosition(creature->TransformPoint(At(voxel.x, voxel.y, voxel.z)));
        return node;
    };
    // These names and their nesting form the paths WalkClip animates, such as Hips/Chest/Head, so
    // renaming or moving a node means changing the clip too. The head lies towards +z and the tail
    // towards -z.
    Ref<GameObject> hips = place("Hips", nullptr, {16, 12, 11});
    Ref<GameObject> chest = place("Chest", hips, {16, 12, 21});
    Ref<GameObject> head = place("Head", chest, {16, 19, 25});
    place("HeadTop", head, {16, 27, 30});
    struct Leg {
        const char* name;
        const char* foot;
        float x, z;
        bool front;
    };
    const Leg legs[] = {{"LegFL", "FootFL", 11, 21, true},
                        {"LegFR", "FootFR", 21, 21, true},
                        {"LegBL", "FootBL", 11, 10, false},
                        {"LegBR", "FootBR", 21, 10, false}};
    for (const Leg& leg : legs) {
        // Front legs hang from the chest and back legs from the hips, which is why their clip
        // paths differ. The foot nodes mark the lower ends, half a voxel above the ground, and
        // have no curves of their own.
        Ref<GameObject> top = place(leg.name, leg.front ? chest : hips, {leg.x, 8, leg.z});
        place(leg.foot, top, {leg.x, 0.5f, leg.z});
    }
    Ref<GameObject> tail = place("Tail", hips, {16, 14, 6});
    place("TailTip", tail, {16, 19, 1});
    // The hips are the top of the node tree, so this one reference reaches the whole rig.
    return hips;
}

// Boxes round each foot: what lies there follows its leg, whatever the model.
std::vector<Ref<GameObject>> MakePaintVolumes(const Ref<Transform>& creature) {
    std::vector<Ref<GameObject>> holders;
    const struct {
        // Each box carries the name of the rig node it belongs to, so the two lists must stay in
        // step. The centres lie further out than the leg nodes: x 8.5 against 11 on the left, 23.5
        // against 21 on the right.
        const char* leg;
        float x, z;
    } feet[] = {{"LegFL", 8.5f, 24}, {"LegFR", 23.5f, 24}, {"LegBL", 8.5f, 8}, {"LegBR", 23.5f, 8}};
    for (const auto& foot : feet) {
        Ref<GameObject> holder = GameObject::Create(foot.leg);
        holder->transform()->SetParent(creature, false);
        holder->transform()->SetLocalPosition(At(foot.x, 3.5f, foot.z));
        Ref<BoxCollider> box = holder->AddComponent<BoxCollider>();
        // The size is in the creature's units, not in voxels, unlike the position above.
        box->SetSize(Vector3(0.7f, 0.7f, 0.7f));
        holders.push_back(holder);
    }
    return holders;
}

// ---- the walk -----------------------------------------------------------------------

AnimationCurve Swing(float amplitude, float period, float offset) {
    // One wave in five keys a quarter period apart. Swing(28, 0.6, 0) gives 0, 28, 0, -28, 0 at 0,
    // 0.15, 0.3, 0.45 and 0.6 s. The first and last values are equal, so a loop has no jump. A
    // negative amplitude gives the same wave half a period later.
    const float q = period * 0.25f;
    return AnimationCurve({Keyframe(0, offset), Keyframe(q, offset + amplitude),
                           Keyframe(2 * q, offset), Keyframe(3 * q, offset - amplitude),
                           Keyframe(period, offset)});
}

Ref<AnimationClip> WalkClip() {
    constexpr float period = 0.6f;
    Ref<AnimationClip> clip = New<AnimationClip>("CreatureWalk");
    clip->wrapMode = WrapMode::Loop;
    // Diagonal legs move together as in a trot: front left with back right, then front right with
    // back left at the opposite amplitude.
    clip->SetCurve("Hips/Chest/LegFL", AnimatedProperty::LocalEulerX, Swing(28, period, 0));
    clip->SetCurve("Hips/LegBR", AnimatedProperty::LocalEulerX, Swing(28, period, 0));
    clip->SetCurve("Hips/Chest/LegFR", AnimatedProperty::LocalEulerX, Swing(-28, period, 0));
    clip->SetCurve("Hips/LegBL", AnimatedProperty::LocalEulerX, Swing(-28, period, 0));
    clip->SetCurve("Hips/Tail", AnimatedProperty::LocalEulerY, Swing(30, period * 0.5f, 0));
    clip->SetCurve("Hips/Chest/Head", AnimatedProperty::LocalEulerX, Swing(5, period, 0));
    clip->SetCurve("Hips", AnimatedProperty::LocalEulerZ, Swing(3, period, 0));
    return clip;
}

}  // namespace

Ref<AnimatorController> CreatureEntry::Controller() {
    // Built on the first call and then shared, so a change to the returned controller affects
    // everything that uses it.
    static Ref<AnimatorController> controller;
    if (controller) {
        return controller;
    }
    controller = New<AnimatorController>("Creature");
    controller->AddParameter(MakerNames::creatureRebuildBool,
                             AnimatorControllerParameterType::Bool);
    controller->AddParameter(MakerNames::creatureSkinnedBool,
                             AnimatorControllerParameterType::Bool);
    // Standing has no clip. Both references are used after the second AddState, so the controller
    // has to keep its states at fixed addresses.
    AnimatorState& stand = controller->AddState(standState);
    AnimatorState& walk = controller->AddState(walkState, WalkClip());
    walk.loop = true;
    // Walking starts once the skinned flag is set. Clearing that flag does not stop it; the way
    // back to standing is the rebuild flag below.
    stand.AddTransition(walk).AddCondition(AnimatorConditionMode::If, 0,
                                           MakerNames::creatureSkinnedBool);
    AnimatorStateTransition& back = controller->AddAnyStateTransition(stand);
    back.AddCondition(AnimatorConditionMode::If, 0, MakerNames::creatureRebuildBool);
    // Without this, standing would be entered again and again for as long as the rebuild flag
    // stays set.
    back.canTransitionToSelf = false;
    return controller;
}

// ---- the prefab ---------------------------------------------------------------------

Ref<Prefab> CreatureEntry::Prefab() {
    // One shared prefab, whose function assembles a complete entry. The type is written
    // engine::Prefab because plain Prefab names this method here.
    static Ref<engine::Prefab> prefab = New<engine::Prefab>(MakerNames::creatureEntryName, [] {
        Ref<GameObject> entry = GameObject::Create(MakerNames::creatureEntryName);
        Ref<GameObject> holder = GameObject::Create(holderName);
        holder->SetActive(false);  // Activate brings it up
        holder->transform()->SetParent(entry->transform(), false);

        Ref<GameObject> creatureObject = GameObject::Create(MakerNames::creatureObjectName);
        creatureObject->transform()->SetParent(holder->transform(), false);
        Ref<AnimatedCreature> creature = creatureObject->AddComponent<AnimatedCreature>();

        Ref<GameObject> modelHolder = GameObject::Create("ModelHolder");
        modelHolder->transform()->SetParent(creatureObject->transform(), false);
        Ref<GameObject> modelRoot = GameObject::Create("ModelRoot");
        modelRoot->transform()->SetParent(modelHolder->transform(), false);
        for (const Ref<VoxelVolume>& part : WorkshopModels::MakeParts(
                 modelRoot->transform(), WorkshopModels::SharedMaterial(), false)) {
            // The parts come from MakeParts without finished chunks as far as this code relies on
            // them, so they are created here for each part.
            part->CreateChunks();
        }

        Ref<GameObject> body = GameObject::Create("Body");
        body->transform()->SetParent(creatureObject->transform(), false);
        // No mesh is set here; the filter is passed to the creature below as bodyMeshFilter. The
        // body shares its material with the model parts.
        Ref<MeshFilter> bodyFilter = body->AddComponent<MeshFilter>();
        body->AddComponent<MeshRenderer>()->SetSharedMaterial(WorkshopModels::SharedMaterial());

        Ref<GameObject> root = GameObject::Create(creatureRootName);
        // The root hangs from the entry and not from the inactive holder, so the animator and
        // walker are not switched off along with the creature.
        root->transform()->SetParent(entry->transform(), false);
        Ref<Animator> animator = root->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Controller());
        Ref<CreatureWalker> walker = root->AddComponent<CreatureWalker>();
        walker->creature = creature;

        // The creature needs references from both branches: the model, body and rig under the
        // holder, and the root with its animator beside it. They are wired last, when the objects
        // exist. MakeRig and MakePaintVolumes add their nodes under the creature object, which is
        // already parented by then.
        creature->bodyMeshFilter = bodyFilter;
        creature->modelRoot = modelRoot;
        creature->body = body;
        creature->rig = MakeRig(creatureObject->transform());
        creature->creatureRoot = root->transform();
        creature->modelHolder = modelHolder;
        creature->animator = animator;
        creature->creatureScale = creatureScale;
        creature->paintVolumeHolders = MakePaintVolumes(creatureObject->transform());
        return entry;
    });
    return prefab;
}

}  // namespace blockbox
