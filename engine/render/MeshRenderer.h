#pragma once
// Draws the MeshFilter's mesh on the same object, sub-mesh i with material i.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) override;
};

}  // namespace engine
