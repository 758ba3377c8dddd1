#pragma once
// The guided round's hand as the round controller instantiates it: the tutorial on an
// object that glides through the world, and its picture, drawn over the HUD where the
// tutorial camera sees the hand. The tutorial camera rides on the board camera, nearer the
// board, with the same straight view; it draws nothing itself.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"

namespace blockbox {

class TutorialHandPrefab {
public:
    TutorialHandPrefab() = delete;

    // In front of every HUD texture.
    static constexpr float pictureDepth = 20.0f;
    // How far the tutorial camera stands in front of the board camera (which stands 60
    // units from the board's middle).
    static constexpr float cameraAdvance = 50.0f;

    static engine::Ref<engine::Prefab> Get();
    // The tutorial camera under the board camera.
    static void AddTutorialCamera(const engine::Ref<engine::Camera>& boardCamera);
};

}  // namespace blockbox
