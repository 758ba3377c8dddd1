#pragma once
// Engine side: sends a physics message to the behaviours of an object. Like the engine
// this imitates, collision messages also reach disabled behaviours (so a behaviour can
// enable itself in response); the object must be active and the behaviour awake.
#include <functional>

namespace engine {

class Behaviour;
class GameObject;

void SendToBehaviours(GameObject* object, const std::function<void(Behaviour&)>& message);
// To the collider's object and, when different, its rigid body's object.
class Collider;
void SendToColliderOwners(const Collider& collider, const std::function<void(Behaviour&)>& message);

}  // namespace engine
