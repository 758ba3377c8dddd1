/*
 * Copies its fall settings from the parent's RainArea once, in Start, and moves the box down in
 * each Update while enabled. Later changes to the area's numbers do not reach a box that has
 * started.
 */
#include "game/figures/RainPatch.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace blockbox {

void RainPatch::Start() {
    Transform* parent = transform()->parentPtr();
    area = parent ? parent->gameObjectPtr()->GetComponent<RainArea>() : Ref<RainArea>();
    meshFilter = GetComponent<MeshFilter>();
    if (meshFilter && area) {
        meshFilter->SetSharedMesh(area->GetNextMesh());
    }
    ownTransform = transform();
    if (area) {
        floorLevel = area->floorLevel;
        height = area->volumeHeight;
        dropSpeed = area->dropSpeed;
    }
    // Falls only once its renderer is seen.
    SetEnabled(false);
}

void RainPatch::Update() {
    Transform& box = *ownTransform;
    box.SetPosition(box.position() - Vector3::up() * (Time::deltaTime() * dropSpeed));
    const Vector3 at = box.position();
    // With floor 0 and height 15, a box at y -15.2 jumps to 14.8, so the overshoot is kept.
    if (at.y + height < floorLevel) {
        box.SetPosition(at + Vector3::up() * (height * 2.0f));
    }
}

}  // namespace blockbox
