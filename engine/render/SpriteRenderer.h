#pragma once
// Draws a sprite as a quad in the object's xy plane, tinted by `color`, ordered among
// other 2D renderers by sorting layer, then sortingOrder, then distance.
#include "engine/math/Color.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);

    // Plain state: may be changed at any time, also while disabled (animation).
    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's bounds in world space.
    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) override;

private:
    void RebuildQuad();

    Ref<Mesh> quad_;
    // What the quad was built from.
    const Sprite* builtSprite_ = nullptr;
    Rect builtRect_;
    Color builtColor_;
    bool builtFlipX_ = false;
    bool builtFlipY_ = false;
};

}  // namespace engine
