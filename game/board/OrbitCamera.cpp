/*
 * Turns the mouse's horizontal movement into a yaw angle and places the object on a circle at a
 * fixed height; Start takes the yaw from the scene, and Update moves nothing until a target is
 * found.
 */
#include "game/board/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BoardZoom.h"

namespace blockbox {

void OrbitCamera::Start() {
    BoardZoom::EnsureInputNames();
    angle = gameObjectPtr()->transformPtr()->eulerAngles().y;
    if (auto board = engine::GameObject::FindWithTag(BoardObjectNames::boardTag)) {
        target = board->transform();
    }
}

void OrbitCamera::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(1)) {
        orbiting = true;
    }
    if (Input::GetMouseButtonUp(1)) {
        orbiting = false;
    }
    if (!target || !orbiting) {
        return;
    }
    angle += Input::GetAxis(BoardObjectNames::horizontalAxis) * speed * distance * 0.02f;
    const engine::Quaternion rotation = engine::Quaternion::Euler(30.0f, angle, 0.0f);
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    own.SetRotation(rotation);
    // Only x and z of the turned offset are used: at angle 0 and distance 5, (0.5, 3, -7) gives z
    // of about -4.56.
    const engine::Vector3 p = rotation * engine::Vector3(0.5f, height, -2.0f - distance);
    own.SetPosition({p.x, height, p.z});
}

}  // namespace blockbox
