#pragma once
// The root of a tree of UI graphics. A screen-space overlay canvas covers the screen:
// its RectTransform is sized to the screen divided by scaleFactor and scaled by it, so
// the world units of everything under it are screen pixels. A world-space canvas is
// placed and sized like any other object and drawn by the cameras.
//
// Graphics draw in hierarchy order (depth first): later ones cover earlier ones. Canvases
// draw by sortingOrder; overlay canvases over everything the cameras drew.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    Canvas() = default;
    // A copy draws with meshes of its own.
    Canvas(const Canvas& other);

    void OnAttached() override;
    void OnActivated() override;
    void OnDeactivated() override;

    // Screen-space camera canvases are drawn like overlay ones.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas with this set sorts on its own instead of inside its parent canvas.
    bool overrideSorting = false;
    // The camera world-space canvases are seen (and raycast) through; null: the main one.
    Ref<Camera> worldCamera;
    // Sprite pixels per UI unit at scale 1 (sliced borders).
    float referencePixelsPerUnit = 100.0f;

    // Overlay canvases: UI units to screen pixels. Changing it lays the canvas out again.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value);

    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    // Sorting order in effect (a nested canvas without overrideSorting takes its root's).
    int effectiveSortingOrder() const;
    bool isOverlay() const { return renderMode != RenderMode::WorldSpace; }

    // Lays every canvas out now (screen size, scalers, RectTransforms).
    static void ForceUpdateCanvases();
    // Active canvases in the order they became active.
    static const std::vector<Canvas*>& activeCanvases();

    // Engine side: sizes an overlay root canvas to the screen and lays out its tree.
    void UpdateLayout();
    // Engine side: what a world-space canvas draws with (a MeshRenderer on its object
    // shows `mesh`, one sub-mesh per batch).
    struct WorldDrawing {
        Ref<Mesh> mesh;
        std::vector<Ref<Material>> materials;
    };
    WorldDrawing& worldDrawing() { return world_; }

private:
    float scaleFactor_ = 1.0f;
    WorldDrawing world_;
};

}  // namespace engine
