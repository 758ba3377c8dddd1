#pragma once
// Steps a quad's texture coordinates through one of two 11-frame strips of a texture
// laid out in cells of 9/64 (7 to a row): frames 0 to 10, or 11 to 21 unless
// `firstStrip`. The frame follows the game clock, so every strip plays in step.
//
// The quad's vertices 0 to 3 are its bottom-left, top-right, bottom-right and top-left
// corners (StripQuad); a cell then shows turned half a turn.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace blockbox {

class UvStripAnimator : public engine::Behaviour {
public:
    static constexpr int framesPerStrip = 11;
    static constexpr float cellSize = 0.140625f;

    void Start() override;
    void Update() override;

    // ---- fields ----
    int columns = 7;
    int rows = 7;
    float fps = 10.0f;
    int frame = 0;
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Vector2> uv;
    bool firstStrip = false;

    // A unit quad facing -z with its corners in the order above.
    static engine::Ref<engine::Mesh> StripQuad();

    // The frame at `time` seconds.
    int FrameAt(float time) const;
    // Writes frame `number`'s cell into vertices 0 to 3 of `uv`.
    void PlaceFrame(int number);
};

}  // namespace blockbox
