/*
 * Update turns the figure, takes one stride if it may walk, and then settles its height by
 * falling, climbing or standing. CheckMove, UpdateFalling and the climb test all rest on
 * IsSolidAt. The isFalling and isClimbing flags are set late in one Update and hold back the
 * stride of the next. Distances are per frame and not scaled by time.
 */
#include "game/voxel/examples/VoxelCharacterWalker.h"

#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

void VoxelCharacterWalker::Update() {
    Ref<Transform> t = transform();
    const float h = Input::GetAxis(ExampleNames::horizontalAxis);
    const float v = Input::GetAxis(ExampleNames::verticalAxis);
    if (h < 0) {
        t->SetRotation(Quaternion::Euler(0, 270, 0));
    } else if (h > 0) {
        t->SetRotation(Quaternion::Euler(0, 90, 0));
    }
    // Tested after the horizontal axis, so with both pressed the figure faces along the vertical
    // one.
    if (v > 0) {
        t->SetRotation(Quaternion::Euler(0, 0, 0));
    } else if (v < 0) {
        t->SetRotation(Quaternion::Euler(0, 180, 0));
    }
    const bool still = std::fabs(h) < 0.1f && std::fabs(v) < 0.1f;
    if (still || isFalling || isClimbing) {
        primaryAnimator->Stop();
        secondaryAnimator->Stop();
    } else {
        // The rotation is already set, so a local forward step goes the way the figure faces.
        t->Translate(CheckMove(Vector3::forward() * stride), Space::Self);
        primaryAnimator->Play();
        secondaryAnimator->Play();
    }
    UpdateFalling();
    if (isFalling) {
        // A fall starts at 0.1 and gains before it moves, so the first frames drop 0.11, 0.12 and
        // 0.13.
        fallSpeed += fallGain;
        t->Translate(Vector3(0, -fallSpeed, 0), Space::Self);
    } else if (IsSolidAt(t->position() + Vector3(0, climbStep, 0))) {
        isClimbing = true;
        t->Translate(Vector3(0, climbStep, 0), Space::Self);
        fallSpeed = 0.0f;
    } else {
        isClimbing = false;
        fallSpeed = 0.0f;
    }
}

Vector3 VoxelCharacterWalker::CheckMove(const Vector3& step) const {
    Vector3 result = step;
    // Twelve probes from knee height up, 0.8 to 1.9.
    for (int i = 0; i < 12; ++i) {
        const float h = 0.8f + 0.1f * static_cast<float>(i);
        // The probes stand five strides ahead, 0.075 * 5 = 0.375 in local units. Obstacles lower
        // than the first probe do not stop the stride and are left to the climb.
        const Vector3 probe = transform()->TransformPoint(step * 5.0f + Vector3::up() * h);
        Debug::DrawLine(transform()->position(), probe, Color::red());
        if (IsSolidAt(probe)) {
            result = Vector3::zero();
        }
    }
    return result;
}

void VoxelCharacterWalker::UpdateFalling() {
    const Vector3 p = transform()->position();
    for (const Vector3& offset :
         {Vector3(-0.2f, 0, 0), Vector3(0.2f, 0, 0), Vector3(0, -0.2f, 0), Vector3(0, 0.2f, 0)}) {
        if (IsSolidAt(p + offset)) {
            isFalling = false;
            return;
        }
    }
    // The speed is set only on the frame a fall begins; setting it each frame would stop it from
    // building up.
    if (!isFalling) {
        fallSpeed = fallStart;
    }
    isFalling = true;
}

bool VoxelCharacterWalker::IsSolidAt(const Vector3& point) const {
    for (const Ref<GameObject>& object :
         GameObject::FindGameObjectsWithTag(VoxelNames::volumeTag)) {
        // Skips direct children only; a volume nested deeper under the figure would count as
        // ground.
        if (object->transform()->parent() == transform()) {
            continue;
        }
        Ref<VoxelVolume> volume = object->GetComponent<VoxelVolume>();
        if (!volume) {
            continue;
        }
        const std::optional<Voxel> voxel = volume->GetVoxelAtWorldPosition(point);
        if (voxel && voxel->IsActive()) {
            return true;
        }
    }
    return false;
}

}  // namespace blockbox
