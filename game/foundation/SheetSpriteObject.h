#pragma once
// A sprite object that drives a child carrying a SheetMaterialSprite: the child shows the
// frames, placed for the pivot and trim, with the object's opacity; the object can keep a
// box collider fitted to the child.
#include "engine/math/Color.h"
#include "game/foundation/SheetMaterialSprite.h"
#include "game/foundation/SpriteQuadAnimator.h"

namespace blockbox {

class SheetSpriteObject : public SpriteQuadAnimator {
public:
    // ---- fields ----
    engine::Ref<SheetMaterialSprite> child;
    engine::Color gizmoColour = engine::Color(0, 1, 0, 1);

    // ---- slots ----
    void ShowFrame(int index) override;
    void Refresh() override;
    void UpdateShape() override { UpdateCollider(); }
    void ClearFrames() override { child->entries.clear(); }
    int LastIndex() const override { return static_cast<int>(child->entries.size()) - 1; }

    // The display size of the first entry's frame; 0 without entries.
    float FrameWidth() const;
    float FrameHeight() const;
    float Alpha() const { return child->alpha; }
    // The new opacity reaches the material at the child's next ShowFrame.
    void SetAlpha(float value);
    // With addCollider: adds a box collider when missing and fits it; without: removes one.
    void UpdateCollider();
    void SizeCollider();

protected:
    // Names the object after the child's current frame (with renameObject).
    void Rename();
};

}  // namespace blockbox
