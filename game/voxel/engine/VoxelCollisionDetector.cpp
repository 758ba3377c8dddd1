/*
 * Polls world points against tagged volumes once per frame, and offers the same test as a single
 * static look-up. Update asks each other active volume for the voxel at its test points and passes
 * the first active one to the subscribers. The handler list may be changed from other threads, so
 * each access to it holds handlersMutex_, while the handlers themselves run without the lock.
 */
#include "game/voxel/engine/VoxelCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

using namespace engine;

// Subscribers stay with the original; the copy gets its own mutex and an empty handler list.
VoxelCollisionDetector::VoxelCollisionDetector(const VoxelCollisionDetector& other)
    : Behaviour(other), TestPoints(other.TestPoints) {}

std::uint64_t VoxelCollisionDetector::Subscribe(VoxelCollisionHandler handler) {
    std::lock_guard lock(handlersMutex_);
    return collided_.Add(std::move(handler));
}

void VoxelCollisionDetector::Unsubscribe(std::uint64_t id) {
    std::lock_guard lock(handlersMutex_);
    collided_.Remove(id);
}

void VoxelCollisionDetector::ClearCollisionHandlers() {
    std::lock_guard lock(handlersMutex_);
    collided_.Clear();
}

bool VoxelCollisionDetector::HasSubscribers() const {
    std::lock_guard lock(handlersMutex_);
    return !collided_.empty();
}

void VoxelCollisionDetector::Update() {
    if (!gameObjectPtr()->activeSelf() || TestPoints.empty() || !HasSubscribers()) {
        return;
    }
    const Vector3 position = transform()->position();
    for (const Ref<GameObject>& tagged :
         GameObject::FindGameObjectsWithTag(VoxelNames::volumeTag)) {
        if (tagged.get() == gameObjectPtr() || !tagged->activeInHierarchy()) {
            continue;
        }
        Ref<VoxelVolume> volume = tagged->GetComponent<VoxelVolume>();
        for (const Vector3& offset : TestPoints) {
            const Vector3 p = position + offset;
            const std::optional<Voxel> voxel = volume->GetVoxelAtWorldPosition(p);
            if (voxel && voxel->IsActive()) {
                engine::Action<Ref<VoxelVolume>, Voxel, Vector3> handlers;
                {
                    // Handlers are called on a copy, so one that subscribes or unsubscribes does
                    // not lock the mutex its own thread already holds. A handler removed after
                    // this copy can still get this call.
                    std::lock_guard lock(handlersMutex_);
                    handlers = collided_;
                }
                handlers.Invoke(volume, *voxel, p);
                break;
            }
        }
    }
}

bool VoxelCollisionDetector::FindActiveVoxelAt(const Vector3& worldPosition,
                                               Ref<VoxelVolume>& volume, Voxel& voxel) {
    for (const Ref<GameObject>& tagged :
         GameObject::FindGameObjectsWithTag(VoxelNames::lookupTag)) {
        Ref<VoxelVolume> candidate = tagged->GetComponent<VoxelVolume>();
        const std::optional<Voxel> found = candidate->GetVoxelAtWorldPosition(worldPosition);
        if (found && found->IsActive()) {
            volume = candidate;
            voxel = *found;
            return true;
        }
    }
    // A miss resets both outputs, so callers never see a stale volume.
    volume = nullptr;
    voxel = Voxel();
    return false;
}

}  // namespace blockbox
