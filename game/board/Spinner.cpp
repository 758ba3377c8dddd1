/*
 * Adds 2 degrees to z on each update, so 60 frames give 120 degrees; a spinner with no parent
 * turns too.
 */
#include "game/board/Spinner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/math/Quaternion.h"

namespace blockbox {

void Spinner::Update() {
    const engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    if (parent && !parent->gameObjectPtr()->activeSelf()) {
        return;
    }
    euler.z += 2.0f;
    gameObjectPtr()->transformPtr()->SetRotation(engine::Quaternion::Euler(euler));
}

}  // namespace blockbox
