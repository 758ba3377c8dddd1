#pragma once
// Free placement: while the free-piece button is chosen, a finger lifted in the open part
// of the screen flashes the drop cursor there and, 0.1 s later, drops a free piece where
// the camera ray through the finger (as it is then) meets the plane at height 10.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace blockbox {

class EditorState;
class KindCounts;
class TemplateHolder;
class UsageStats;

class PlaneDropper : public engine::Behaviour {
public:
    // Free pieces land on this height.
    static constexpr float dropHeight = 10.0f;

    // Whether a lift at (x, y) pixels on a w x h screen may drop a piece: outside the HUD
    // bars and corners, and inside the release limits.
    static bool InDropArea(float x, float y, float w, float h);
    // Where the ray meets the drop plane; false for a ray parallel to it (no such point).
    static bool DropPoint(const engine::Ray& ray, engine::Vector3& point);

    // ---- virtual operations, in slot order ----
    virtual void Refresh() {}
    void Start() override;
    void Update() override;
    virtual engine::Coroutine DropRoutine();

    // ---- fields ----
    engine::Ref<EditorState> editorState;
    engine::Ref<TemplateHolder> templateHolder;
    engine::Ref<engine::GameObject> freePieceContainer;
    engine::Ref<engine::GameObject> dropCursor;
    engine::Ref<KindCounts> kindCounts;
    engine::Ref<UsageStats> usageStats;
    engine::Ref<engine::Camera> rayCamera;

private:
    void Drop(const engine::Vector3& at);
    void ShowCursor(bool shown);
};

}  // namespace blockbox
