#pragma once
// The guided round's hand as the round controller instantiates it: the tutorial on an
// object that glides through the world, and its picture, drawn over the HUD where the
// tutorial camera sees the hand. The tutorial camera rides on the board camera with the
// same view and draws nothing itself.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"

namespace blockbox {

class TutorialHandPrefab {
public:
    TutorialHandPrefab() = delete;

    // In front of every HUD texture.
    static constexpr float pictureDepth = 20.0f;

    static engine::Ref<engine::Prefab> Get();
    // The tutorial camera under the board camera.
    static void AddTutorialCamera(const engine::Ref<engine::Camera>& boardCamera);
};

}  // namespace blockbox
