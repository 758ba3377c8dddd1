#pragma once
// A large image turning at the screen centre in the GUI pass while something loads. It
// turns by a fixed step a frame, so its speed follows the frame rate.
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace blockbox {

class LoadingSpinner : public engine::Behaviour {
public:
    static constexpr float stepDegrees = 1.5f;
    static constexpr float drawnSize = 512.0f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Centres the square on the screen (integer halving of the screen size).
    void Layout();
    // One frame's turn; values above 360 wrap to 0.
    void Turn();

    engine::Ref<engine::Texture> texture;
    float angle = 0.0f;
    engine::Vector2 size = engine::Vector2(128, 128);
    engine::Vector2 centre;
    engine::Rect rect;
    engine::Vector2 pivot;
};

}  // namespace blockbox
