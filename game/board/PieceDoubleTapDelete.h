#pragma once
// On the tap target child of a free piece: two taps within 0.2 s delete the piece with the
// drop effect and the piece sound; while the free-piece type is chosen one tap deletes it,
// quietly. Taps over the HUD's edges are left to the HUD.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class EditorState;
class KindCounts;
class UsageStats;

class PieceDoubleTapDelete : public engine::Behaviour {
public:
    static constexpr float pairSeconds = 0.2f;

    void Start() override;
    // Touches arrive as the mouse message of the object's collider.
    void OnMouseDown() override;
    // One tap at a screen point (pixels) at an engine time (seconds).
    void HandleTap(const engine::Vector3& screenPoint, float time);

    // Whether a tap at this screen point may delete: not over the bottom bar, the side
    // bars or the corner buttons at the top right.
    static bool InTapArea(float x, float y, float width, float height);

    // ---- fields ----
    engine::Ref<engine::GameObject> dropEffect;
    bool deleteArmed = false;
    bool firstTapSeen = false;
    float firstTapTime = 0.0f;
    engine::Ref<EditorState> editorState;
    engine::Ref<KindCounts> kindCounts;
    engine::Ref<UsageStats> usageStats;
    engine::Ref<engine::Camera> viewCamera;

private:
    void LowerCounts();
    void DestroyPiece();
};

}  // namespace blockbox
