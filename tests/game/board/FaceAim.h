#pragma once
// Face picking by hand in board tests: the camera put in front of a face of a piece, and
// the pending touch cleared again, as the attach's end would.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/board/BuildPiece.h"
#include "game/foundation/EditorState.h"

namespace boardtest {

// Outward normals of a piece's six faces, in the pickers' face order.
inline const engine::Vector3 kFaceOutward[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0},
                                                {1, 0, 0},  {0, 1, 0}, {0, -1, 0}};

// Puts the camera `distance` outside a face of the piece, looking at its centre.
inline void AimAtFace(engine::Camera& camera, const engine::Ref<engine::GameObject>& piece,
                      int face, float distance) {
    using engine::Quaternion;
    using engine::Vector3;
    engine::Transform& own = *piece->transformPtr();
    const Vector3 out = own.TransformDirection(kFaceOutward[face]);
    engine::Transform& eye = *camera.gameObjectPtr()->transformPtr();
    eye.SetPosition(own.position() + out * distance);
    const Vector3 up = std::abs(out.y) > 0.9f ? Vector3(0, 0, 1) : Vector3::up();
    eye.SetRotation(Quaternion::LookRotation(out * -1.0f, up));
}

// Clears a pending touch on the piece and unlocks the editor.
inline void ForgetTouch(const engine::Ref<engine::GameObject>& piece,
                        blockbox::EditorState& state) {
    auto paint = piece->GetComponent<blockbox::BuildPiece>();
    paint->StopAllCoroutines();
    paint->isSelected = false;
    if (paint->faceMarker) {
        engine::Object::DestroyImmediate(paint->faceMarker);
    }
    state.inputLocked = false;
    state.pieceSelected = false;
}

}  // namespace boardtest
