#pragma once
// For looking at a skinning result: over every active skinned renderer on this object and
// below it, draws coloured lines each rendered frame: a cross on every vertex, optionally a
// line to the bone that weighs most on it, and the triangle edges whose two ends share
// that bone. Each rig transform gets a colour unlike its parent's and grandparent's. It can
// also draw squares for ownership planes that follow their owners.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/skinning/OwnershipPlane.h"

namespace blockbox {

// One line to draw, in world space, with its palette index.
struct SixFloatRecord {
    float startX, startY, startZ;
    float endX, endY, endZ;
    int colourIndex;
};

class SkinWeightViewer : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool drawBoneLines = false;
    bool drawTriangleEdges = true;
    float markerSize = 0.0f;  // the cross's arms are markerSize / 10 * 0.5 long
    bool drawOnTop = false;
    bool useDoublePalette = false;
    int onlyNode = -1;  // when set, only vertices dominated by this bone index are drawn
    bool hideSolidTriangles = true;
    float planeSize = 0.0f;  // half-size of the plane squares; negative draws them black
    std::vector<OwnershipPlane> planes;

    void AddOwnershipPlane(const engine::Ref<engine::Transform>& owner,
                           const engine::Vector3& worldPoint,
                           const engine::Quaternion& worldRotation);
    void AssignBoneColours(const engine::Transform& t, std::vector<int>& visited, int next,
                           int previous, int beforePrevious,
                           const std::vector<engine::Ref<engine::Transform>>& bones,
                           std::vector<int>& colourIndices) const;

    // The lines of the current pose (what each frame draws); empty when no skinned
    // renderer is below the viewer.
    std::vector<SixFloatRecord> BuildLines() const;
    // Draws the lines and planes with GL lines into the current target and matrices.
    void Draw() const;

    static const std::vector<engine::Color>& basePalette();
    static const std::vector<engine::Color>& doublePalette();
    const std::vector<engine::Color>& currentPalette() const {
        return useDoublePalette ? doublePalette() : basePalette();
    }

private:
    static engine::Ref<engine::Material> LineMaterial();
    void SetDepthSettings(engine::Material& material) const;
    void AddRendererLines(const engine::SkinnedMeshRenderer& renderer,
                          std::vector<SixFloatRecord>& lines) const;

    int overlayPass_ = 0;
};

}  // namespace blockbox
