/*
 * Turns a sprite into a four-vertex mesh and submits it with the object's matrix and the sprite's
 * texture. CollectDraws calls RebuildQuad first, which compares the public fields with the values
 * the mesh was last built from, so changes to them need no notification and an unchanged sprite
 * reuses its mesh.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/BoundsMath.h"

namespace engine {

namespace {
Ref<Material> DefaultSpriteMaterial() {
    // The Ref is allocated on the heap and not deleted, so the shared material is not destroyed
    // during static destruction at exit.
    static Ref<Material>* material = [] {
        auto* slot = new Ref<Material>(New<Material>(Shader::Find("Sprites/Default")));
        (*slot)->name = "Sprites-Default";
        return slot;
    }();
    return *material;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultSpriteMaterial());
}

// The quad and the built values are not copied: a clone builds its own mesh at its first draw.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other),
      sprite(other.sprite),
      color(other.color),
      flipX(other.flipX),
      flipY(other.flipY) {}

Bounds SpriteRenderer::bounds() const {
    const Matrix4x4& model = gameObjectPtr()->transformPtr()->localToWorldMatrix();
    if (!sprite) {
        return Bounds(model.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    }
    return detail::TransformBounds(sprite->bounds(), model);
}

// Needs a non-null sprite; CollectDraws checks that before calling.
void SpriteRenderer::RebuildQuad() {
    const Sprite* current = sprite.get();
    if (quad_ && builtSprite_ == current && builtRect_ == current->rect() && builtColor_ == color &&
        builtFlipX_ == flipX && builtFlipY_ == flipY) {
        return;
    }
    if (!quad_) {
        quad_ = New<Mesh>();
        quad_->name = "Sprite Quad";
        quad_->MarkDynamic();
    }
    const Rect r = current->rect();
    const float ppu = current->pixelsPerUnit();
    const Vector2 pivot = current->pivot();
    float x0 = -pivot.x / ppu, x1 = (r.width - pivot.x) / ppu;
    float y0 = -pivot.y / ppu, y1 = (r.height - pivot.y) / ppu;
    // Flipping mirrors around the pivot.
    if (flipX) {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
    }
    const Rect uv = current->uvRect();
    const float u0 = flipX ? uv.xMax() : uv.xMin(), u1 = flipX ? uv.xMin() : uv.xMax();
    const float v0 = flipY ? uv.yMax() : uv.yMin(), v1 = flipY ? uv.yMin() : uv.yMax();
    quad_->Clear();
    // Corners run bottom-left, top-left, top-right, bottom-right; the UVs and the triangle indices
    // below rely on this order.
    quad_->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    quad_->SetUV({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    quad_->SetNormals(std::vector<Vector3>(4, Vector3::back()));
    quad_->SetColors(std::vector<Color32>(4, static_cast<Color32>(color)));
    quad_->SetTriangles({0, 1, 2, 2, 3, 0});
    builtSprite_ = current;
    builtRect_ = r;
    builtColor_ = color;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
}

void SpriteRenderer::CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) {
    if (!sprite || !sprite->texture()) {
        return;
    }
    RebuildQuad();
    AddMeshItems(camera, quad_.get(), gameObjectPtr()->transformPtr()->localToWorldMatrix(), out,
                 sprite->texture().get());
}

}  // namespace engine
