/*
 * Delivers a callback to the behaviours on one object, or on a collider's object and then its
 * rigid body's.
 */
#include "engine/physics/PhysicsMessages.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SendToBehaviours(GameObject* object, const std::function<void(Behaviour&)>& message) {
    if (!object || !object->alive() || !object->activeInHierarchy()) {
        return;
    }
    // A handler may add or destroy components: go over a snapshot of handles.
    std::vector<Ref<Behaviour>> listeners = object->GetComponents<Behaviour>();
    for (const Ref<Behaviour>& listener : listeners) {
        Behaviour* behaviour = listener.get();
        // Checked again for each listener, because an earlier handler may have destroyed this one
        // or deactivated the object.
        if (!behaviour || !behaviour->awake() || !object->activeInHierarchy()) {
            continue;
        }
        World::SafeCall(*behaviour, [&] { message(*behaviour); });
    }
}

void SendToColliderOwners(const Collider& collider,
                          const std::function<void(Behaviour&)>& message) {
    // Both objects are looked up before the first send, since a handler may destroy or detach the
    // collider or body.
    Ref<GameObject> own = collider.gameObject();
    Ref<Rigidbody> body = collider.attachedRigidbody();
    Ref<GameObject> bodyObject = body ? body->gameObject() : Ref<GameObject>();
    SendToBehaviours(own.get(), message);
    // A collider on the same object as its body would otherwise deliver the message twice.
    if (bodyObject && bodyObject != own) {
        SendToBehaviours(bodyObject.get(), message);
    }
}

}  // namespace engine
