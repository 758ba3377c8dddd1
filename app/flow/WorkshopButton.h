#pragma once
// The menu's way into the voxel workshop: a tap shows the button pressed and opens the
// workshop scene.
#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class WorkshopButton : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<engine::Texture2D> pressedTexture;

private:
    bool pressed_ = false;
};

}  // namespace blockbox
