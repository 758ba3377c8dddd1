#pragma once
// Base of everything a camera draws. Renderers join the render list while active; the
// render pass culls them by layer and bounds, asks each for its draw items and tracks
// visibility (OnBecameVisible / OnBecameInvisible to the object's behaviours).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/ComponentList.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    // Materials. `material()` gives this renderer its own copy of the first shared material
    // on first use (and keeps it); the shared ones are the assets as assigned.
    Ref<Material> sharedMaterial() const;
    void SetSharedMaterial(const Ref<Material>& material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    Ref<Material> material();
    void SetMaterial(const Ref<Material>& material);
    // Every slot as this renderer's own copy.
    std::vector<Ref<Material>> materials();
    void SetMaterials(std::vector<Ref<Material>> materials);

    // World-space box around what is drawn.
    virtual Bounds bounds() const;

    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& layerName);
    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    int sortingOrder = 0;

    // Kept for callers; this renderer draws no shadows.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // Seen by any camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    void OnActivated() override;
    void OnDeactivated() override;

    // Pipeline side.
    static const std::vector<Renderer*>& all();
    // Appends what to draw for `camera` (already culled). Called once per camera.
    virtual void CollectDraws(const Camera& camera, std::vector<detail::DrawItem>& out) = 0;
    // Updates visibility and sends the messages when it changed.
    void SetVisible(bool visible);
    bool seenThisFrame = false;  // set by the pipeline while culling

protected:
    // Helper for subclasses: one item per sub-mesh that has a material.
    void AddMeshItems(const Camera& camera, const Mesh* mesh, const Matrix4x4& model,
                      std::vector<detail::DrawItem>& out, Texture* mainTexture = nullptr);

private:
    friend class detail::ComponentList<Renderer>;
    std::vector<Ref<Material>> materials_;
    std::vector<bool> instanced_;  // slot holds this renderer's own copy
    int sortingLayerId_ = 0;
    bool visible_ = false;
    detail::ListSlot listSlot_;
};

}  // namespace engine
