/*
 * Turns stored voxel parts into one skinned creature. Activate starts a coroutine that fills the
 * part frames through LoadParts and then calls BuildSkinnedModel, which hands the one-time work to
 * MergeAndSkin. The shared state is skinnedObject: while it is empty a build tries to merge, and
 * once it is set later builds skip that and the look methods can switch it. Parts have to be
 * loaded before the build, because the merge takes the meshes as they are at that moment.
 */
#include "game/voxel/maker/AnimatedCreature.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/levels/PersistentController.h"
#include "game/skinning/SkinBinder.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"

using namespace engine;

namespace blockbox {

// ---- activation ---------------------------------------------------------------------

GameObject* AnimatedCreature::EntryObject() {
    Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    return parent ? parent->gameObjectPtr() : gameObjectPtr();
}

void AnimatedCreature::Activate(int modelSlot) {
    slot = modelSlot;
    EntryObject()->SetActive(true);
    // Waking the entry is not enough if this object or a higher ancestor is inactive or the
    // behaviour is disabled, and the coroutine needs an active one to run on.
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AnimatedCreature on " + gameObjectPtr()->name +
                          " is not active; model " + std::to_string(modelSlot) + " is not built");
        return;
    }
    StartCoroutine(ActivationRoutine(modelSlot));
}

Coroutine AnimatedCreature::ActivationRoutine(int modelSlot) {
    // Without a modelRoot loading is skipped and the build still runs, which then only resets the
    // animator and registers the model. With one, a slot that yields no part puts the entry back
    // to sleep.
    if (modelRoot && LoadParts(modelSlot, modelRoot) == 0) {
        Debug::LogWarning("AnimatedCreature: model " + std::to_string(modelSlot) +
                          " has no part that can be read; it is skipped");
        EntryObject()->SetActive(false);
        co_return;
    }
    co_yield WaitForFixedUpdate();
    BuildSkinnedModel();
}

// ---- loading ------------------------------------------------------------------------

int AnimatedCreature::LoadParts(int modelSlot, const Ref<GameObject>& root) {
    int loaded = 0;
    for (const Ref<VoxelVolume>& volume : root->GetComponentsInChildren<VoxelVolume>()) {
        const std::string& name = volume->gameObjectPtr()->name;
        if (name == MakerNames::fixedPartName) {
            continue;  // stays as the prefab made it
        }
        Ref<VoxelFrame> frame = volume->GetCurrentFrame();
        if (!frame) {
            continue;
        }
        if (ModelSaves::LoadRecordInto(ModelSaves::PartKey(modelSlot, name), *frame,
                                       lastLoadedData) == ModelSaves::PartLoad::Loaded) {
            ++loaded;
            // A part can count as loaded with no data; its frame is then left alone and its chunks
            // are not rebuilt.
            if (!lastLoadedData.empty()) {
                frame->UpdateAllChunks();
            }
        }
    }
    return loaded;
}

bool AnimatedCreature::HasSavedModel(int modelSlot) const {
    if (!modelRoot) {
        return false;
    }
    // Passing true takes in inactive parts as well. MergeAndSkin switches modelRoot off, so the
    // question can still be answered after the creature is skinned.
    for (const Ref<VoxelVolume>& volume : modelRoot->GetComponentsInChildren<VoxelVolume>(true)) {
        const std::string& name = volume->gameObjectPtr()->name;
        if (name != MakerNames::fixedPartName &&
            PlayerPrefs::HasKey(ModelSaves::PartKey(modelSlot, name))) {
            return true;
        }
    }
    return false;
}

// ---- building -----------------------------------------------------------------------

void AnimatedCreature::BuildSkinnedModel() {
    // The rebuild bool is raised and lowered within this one call, while the skinned bool stays
    // false until the build below has ended.
    SetAnimatorBool(MakerNames::creatureRebuildBool, true);
    SetAnimatorBool(MakerNames::creatureSkinnedBool, false);
    SetAnimatorBool(MakerNames::creatureRebuildBool, false);

    // All three sources must be set, and an existing skinnedObject blocks a second merge, whose
    // parts would already be hidden.
    if (modelRoot && bodyMeshFilter && rig && !skinnedObject) {
        EntryObject()->SetActive(true);
        MergeAndSkin();
    }

    // The registered model is the skinned object if there is one, else the body, else this object.
    // The search before the push keeps repeated builds from listing it twice.
    Ref<GameObject> model = skinnedObject ? skinnedObject : (body ? body : gameObject());
    if (Ref<PersistentController> controller = PersistentController::instance) {
        auto& parts = controller->creatureParts;
        if (std::find(parts.begin(), parts.end(), model) == parts.end()) {
            parts.push_back(model);
        }
    }
    ++buildCount;

    SetAnimatorBool(MakerNames::creatureSkinnedBool, true);
    SetAnimatorBool(MakerNames::creatureRebuildBool, false);
    if (skinnedObject) {
        // Comes near the end because it also deactivates this object, which the activation
        // coroutine runs on. The skinned mesh and rig have by then moved to creatureRoot if one is
        // set.
        EntryObject()->SetActive(false);
        if (body) {
            body->transform()->SetLocalPosition(Vector3(0.0f, -0.34f, 0.0f));
        }
    }
}

// The steps depend on their order: merge at the origin, hide the parts, restore the pose, bind to
// the rig, then move the result. The caller has checked modelRoot, bodyMeshFilter and rig, which
// are used here without a test.
void AnimatedCreature::MergeAndSkin() {
    // The merged mesh is built in the creature's own space.
    const Ref<Transform> own = transform();
    const Quaternion keptRotation = own->rotation();
    const Vector3 keptPosition = own->position();
    own->SetRotation(Quaternion::identity());
    own->SetPosition(Vector3::zero());

    const std::vector<Ref<MeshFilter>> filters = modelRoot->GetComponentsInChildren<MeshFilter>();
    std::vector<CombineInstance> entries;
    for (const Ref<MeshFilter>& filter : filters) {
        if (filter->sharedMesh()) {
            CombineInstance entry;
            entry.mesh = filter->sharedMesh();
            // With the creature at the origin and unrotated, this world matrix leaves out where
            // the creature stands; otherwise its position would be baked into the vertices.
            entry.transform = filter->gameObjectPtr()->transformPtr()->localToWorldMatrix();
            entry.subMeshIndex = -1;
            entries.push_back(entry);
        }
    }
    Ref<Mesh> merged = New<Mesh>();
    merged->name = "Creature" + std::to_string(slot);
    merged->CombineMeshes(entries, true, true);
    bodyMeshFilter->SetSharedMesh(merged);
    // Counts the filters, including those without a mesh, and is overwritten with the number of
    // paint volume holders once the binder exists.
    count = static_cast<int>(filters.size());

    // Each chunk's third ancestor is its part volume.
    std::vector<GameObject*> parts;
    // A part with several chunks is listed once per chunk, which only repeats the same SetActive
    // call. A chunk with fewer than three ancestors adds nothing.
    for (const Ref<MeshFilter>& filter : filters) {
        Transform* t = filter->gameObjectPtr()->transformPtr();
        for (int up = 0; up < 3 && t; ++up) {
            t = t->parentPtr();
        }
        if (t) {
            parts.push_back(t->gameObjectPtr());
        }
    }
    // The merged mesh now holds these voxels, so the separate parts would be drawn on top of it.
    for (GameObject* part : parts) {
        part->SetActive(false);
    }
    own->SetRotation(keptRotation);
    own->SetPosition(keptPosition);
    for (GameObject* part : parts) {
        // The fixed part is shown again after all are hidden; the loop ends at the first one
        // found.
        if (part->name == MakerNames::fixedPartName) {
            part->SetActive(true);
            break;
        }
    }

    try {
        SkinBinder binder(body, rig, std::nullopt, std::nullopt, false, true, mutualBlendList, 0.4f,
                          0.0f, childBlendList, bendJointList);
        count = static_cast<int>(paintVolumeHolders.size());
        for (const Ref<GameObject>& holder : paintVolumeHolders) {
            // A holder without a box collider is passed over, though it is still included in
            // count.
            if (holder && holder->GetComponent<BoxCollider>()) {
                binder.AddPaintVolumes(holder->name, holder, true, false, true, std::nullopt);
            }
        }
        binder.Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
                   true, true);
        // A refusal or an exception is only logged. The method goes on, and the search for a
        // skinned renderer below decides whether the creature counts as skinned.
        if (!binder.Apply()) {
            Debug::LogError("AnimatedCreature: model " + std::to_string(slot) + ": " +
                            binder.ToString() + " refused to apply");
        }
    } catch (const std::exception& error) {
        Debug::LogError("AnimatedCreature: model " + std::to_string(slot) +
                        " could not be skinned: " + error.what());
    }

    Ref<SkinnedMeshRenderer> skinned =
        bodyMeshFilter->gameObjectPtr()->GetComponentInChildren<SkinnedMeshRenderer>(true);
    // Leaving here keeps skinnedObject empty and modelRoot active, so isSkinned stays false and
    // the next build enters the merge again.
    if (!skinned) {
        return;
    }
    skinnedObject = skinned->gameObject();
    if (creatureRoot) {
        // Rig and mesh are moved with their world placement kept, and the scale is set on their
        // common parent afterwards so that both grow together.
        rig->transform()->SetParent(creatureRoot, true);
        skinnedObject->transform()->SetParent(creatureRoot, true);
        creatureRoot->SetLocalScale(Vector3(creatureScale, creatureScale, creatureScale));
    }
    if (modelHolder) {
        modelHolder->SetActive(false);
    }
    modelRoot->SetActive(false);
}

void AnimatedCreature::SetAnimatorBool(const char* name, bool value) {
    if (animator) {
        animator->SetBool(name, value);
    }
}

// ---- looks --------------------------------------------------------------------------

void AnimatedCreature::ShowVoxelModel() {
    if (body) {
        if (auto renderer = body->GetComponent<MeshRenderer>()) {
            renderer->SetEnabled(true);
        }
    }
    if (skinnedObject) {
        skinnedObject->SetActive(false);
    }
    for (const Ref<GameObject>& object : {modelHolder, modelRoot}) {
        if (object) {
            object->SetActive(true);
        }
    }
    for (const Ref<GameObject>& object : extraObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
}

// Does not hide anything: objects that ShowVoxelModel switched on stay visible beside the skinned
// one.
void AnimatedCreature::ShowSkinnedObject() {
    if (skinnedObject) {
        skinnedObject->SetActive(true);
    }
}

}  // namespace blockbox
