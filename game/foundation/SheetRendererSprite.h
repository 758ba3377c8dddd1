#pragma once
// A sprite object that shows its frame entries on its own object: each frame sets the
// mesh sprite's sheet and frame, gives the renderer that sheet's material and refreshes.
#include <vector>

#include "game/foundation/SheetFrameRef.h"
#include "game/foundation/SheetMeshSprite.h"
#include "game/foundation/SpriteQuadAnimator.h"

namespace blockbox {

class SheetRendererSprite : public SpriteQuadAnimator {
public:
    // ---- fields ----
    engine::Ref<SheetMeshSprite> meshSprite;
    std::vector<SheetFrameRef> entries;

    void AddFrame(const SheetFrameRef& entry) { entries.push_back(entry); }

    // ---- slots ----
    void ShowFrame(int index) override;
    void Refresh() override { ShowFrame(frameIndex); }
    void UpdateShape() override {}
    void ClearFrames() override { entries.clear(); }
    int LastIndex() const override { return static_cast<int>(entries.size()) - 1; }

    // The mesh sprite on this object (added when missing).
    SheetMeshSprite& MeshSprite();
};

}  // namespace blockbox
