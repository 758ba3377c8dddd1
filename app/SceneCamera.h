#pragma once
// The main camera of a showcase scene: a solid sky behind, aimed at what the scene shows.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class SceneCamera {
public:
    static engine::Ref<engine::Camera> Add(const engine::Color& sky, float fieldOfView,
                                           const engine::Vector3& position,
                                           const engine::Vector3& lookAt);
};

}  // namespace blockbox
