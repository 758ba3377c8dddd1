/*
 * Both actions march along the view ray in small steps and ask voxel volumes what lies at each
 * point, stopping at the first active voxel. ExplodeAlong takes its one volume from a physics hit,
 * while BuildAlong asks the tagged volumes at each step. Update starts either of them on the frame
 * a button goes down.
 */
#include "game/voxel/examples/TapToExplode.h"

#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelParticleSystem.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

using namespace engine;

Ray TapToExplode::ViewRay() const {
    const Ray ray(transform()->position(), transform()->forward());
    Debug::DrawRay(ray.origin, ray.direction * 100.0f, Color::red(), 10.0f);
    return ray;
}

void TapToExplode::Update() {
    if (Input::GetMouseButtonDown(0)) {
        ExplodeAlong(ViewRay());
    }
    if (Input::GetMouseButtonDown(1)) {
        BuildAlong(ViewRay());
    }
}

bool TapToExplode::ExplodeAlong(const Ray& ray) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit)) {
        return false;
    }
    Ref<VoxelVolume> volume = hit.collider->gameObject()->GetComponentInParent<VoxelVolume>();
    if (!volume) {
        return false;
    }
    // The march starts at the ray's origin, not at the collider hit, and moves half a voxel at a
    // time so that it does not step over one met head-on. VoxelSize must be above zero or d never
    // advances.
    for (float d = 0.0f; d < reach; d += volume->VoxelSize * 0.5f) {
        const Vector3 point = ray.GetPoint(d);
        const std::optional<Voxel> voxel = volume->GetVoxelAtWorldPosition(point);
        if (!voxel || !voxel->IsActive()) {
            continue;
        }
        std::unique_ptr<VoxelBatch> batch = volume->Explode(
            0, static_cast<int>(VoxelValueTest::GreaterOrEqual), point, burstRadius);
        if (VoxelParticleSystem::Instance) {
            VoxelParticleSystem::Instance->EmitBatch(*batch, [point](const Vector3& position) {
                // The vector points away from the burst centre and grows with distance: a voxel
                // 1.5 units out gets a length between 0 and 3.
                return (position - point) * Random::Range(0.0f, 2.0f);
            });
        }
        return true;
    }
    return false;
}

bool TapToExplode::BuildAlong(const Ray& ray) {
    const auto tagged = GameObject::FindGameObjectsWithTag(VoxelNames::volumeTag);
    for (float d = 0.0f; d < reach; d += buildStep) {
        const Vector3 point = ray.GetPoint(d);
        for (const Ref<GameObject>& object : tagged) {
            Ref<VoxelVolume> volume = object->GetComponent<VoxelVolume>();
            if (!volume) {
                continue;
            }
            const std::optional<Voxel> voxel = volume->GetVoxelAtWorldPosition(point);
            if (!voxel || !voxel->IsActive()) {
                continue;
            }
            // One step back along the ray is the spot just in front of the solid voxel. If the
            // first sample is already solid, this lies 0.05 behind the ray's origin.
            const Vector3 before = ray.GetPoint(d - buildStep);
            const std::optional<Voxel> free = volume->GetVoxelAtWorldPosition(before);
            // The new voxel must fit in an inactive cell of the same volume, so nothing is built
            // where the lookup finds no cell.
            if (!free || free->IsActive()) {
                return false;
            }
            const Color colour(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f),
                               Random::Range(0.0f, 1.0f), 1.0f);
            volume->SetVoxelAtWorldPosition(
                before, Voxel(VoxelState::Active, Voxel::defaultValue, Color32(colour)));
            return true;
        }
    }
    return false;
}

}  // namespace blockbox
