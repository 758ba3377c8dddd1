#pragma once
// What OnCollisionEnter and OnCollisionExit receive: the other side of a contact, as seen
// from the object the message is sent to.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    // The other collider, its object, transform and rigid body (null when it has none).
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;
    // Empty for an exit.
    std::vector<ContactPoint> contacts;
    // The other object's velocity minus this one's, just before they met.
    Vector3 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
