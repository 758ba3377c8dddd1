#pragma once
// What OnControllerColliderHit receives: something a character controller ran into
// during Move.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class ControllerColliderHit {
public:
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;
    // Contact point and surface normal in world space.
    Vector3 point;
    Vector3 normal;
    // The direction and length of the Move that hit.
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

}  // namespace engine
