#pragma once
// Points the snapshot camera (the object tagged WidgetNames::snapshotCameraTag) at the
// active render texture when it starts.
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace blockbox {

class SnapshotCamera : public engine::Behaviour {
public:
    void Start() override;

    engine::Ref<engine::Camera> snapshotCamera;
};

}  // namespace blockbox
