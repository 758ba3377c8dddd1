/*
 * Looks the camera up once by its tag, then applies one clamped step to its orthographic size in
 * each frame where mouse button 0 is down and the pointer hits this object's texture.
 */
#include "game/foundation/ZoomWhileHeld.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {

void ZoomWhileHeld::Start() {
    boardCamera = ComponentOfTagged<engine::Camera>(FoundationNames::boardCameraTag);
}

float ZoomWhileHeld::NextSize(float size, double step) {
    // Adding in double keeps the small step exact until the final cast; 19.998 plus 0.005 is
    // 20.003, which clamps to 20.
    const double sum = static_cast<double>(size) + step;
    return static_cast<float>(
        std::clamp(sum, static_cast<double>(minimumSize), static_cast<double>(maximumSize)));
}

void ZoomWhileHeld::Update() {
    auto texture = GetComponent<engine::GUITexture>();
    if (!boardCamera || !texture || !engine::Input::GetMouseButton(0) ||
        !texture->HitTest(engine::Input::mousePosition())) {
        return;
    }
    boardCamera->orthographicSize = NextSize(boardCamera->orthographicSize, step);
}

}  // namespace blockbox
