#pragma once
// Attaches a new piece of the selected type to a touched face of this piece: decides
// whether it may go there, computes its spot from the half sizes of both pieces, creates
// it at this piece's position, names, counts, meshes, colours and orients it, parents it
// to the board and lets it fly out to its spot. Every attach, placed or refused, ends the
// same way: the face markers go, the select sound plays and the board is re-parented and
// sent home. Also the board-wide operations: zoom to fit, centre the pivot, parent and
// unparent all pieces.
//
// An attach that fails part-way (a prefab without a part it needs) logs what was missing,
// removes the half-made piece, changes no counter and unlocks input, so the board always
// takes touches again.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace blockbox {

class EditorState;
class KindCounts;
class PieceCounts;
class ScalePulse;
class UsageStats;

class PieceAttacher : public engine::Behaviour {
public:
    // A spot on the top face higher than this raises the height marker.
    static constexpr float markerRaiseHeight = 20.0f;
    // The zoom never goes past this camera size.
    static constexpr float maxZoom = 20.0f;

    // ---- virtual operations, in slot order ----
    void Start() override;
    virtual engine::Coroutine ZoomRoutine();
    // Zooms out one step when some piece is not wholly in view.
    virtual void ZoomToFitIfNeeded();
    // Moves the board under the pieces' mean x and z.
    virtual void CentrePivot();
    virtual void ParentAllToBoard();
    virtual void UnparentAll();
    // Parents every piece to the board and sends the board home.
    virtual void SettleBoard();
    virtual void RaiseMarkerIfHigh(float worldY);
    virtual void AttachToFace(const std::string& faceName,
                              const std::vector<engine::Vector3>& facePoints,
                              const engine::Vector3& faceNormal);

    // ---- fields ----
    engine::Ref<engine::Camera> boardCamera;
    engine::Ref<engine::GameObject> board;
    engine::Ref<EditorState> editorState;
    // The persistent controller and the level store, found by their type names; the board
    // calls them through BoardLinks.
    engine::Ref<engine::Component> persistentController;
    engine::Ref<engine::GameObject> heightMarker;
    engine::Ref<engine::Component> levelStore;
    bool placementAllowed = true;
    engine::Ref<PieceCounts> pieceCounts;
    float zoomFrom = 4.0f;
    float zoomTo = 4.0f;
    float zoomDuration = 0.5f;
    float zoomElapsed = 0.0f;
    engine::Ref<ScalePulse> zoomScaler;
    engine::Ref<KindCounts> kindCounts;
    engine::Ref<UsageStats> usageStats;
    engine::Vector3 newPieceScale;
    // The face points p0, p2, p0, p1, p1, p2, in pairs.
    std::array<engine::Vector3, 6> triangleCopies{};
    float sideA = 0.0f;
    float sideB = 0.0f;
    float sideC = 0.0f;
    engine::Vector3 markerPosition;
    // The piece the last attach created (null when it was refused or failed).
    engine::Ref<engine::GameObject> lastCreatedPiece;

private:
    // Creates and dresses a piece of the type; throws when the prefab lacks a part.
    engine::Ref<engine::GameObject> CreatePiece(int type);
    void CountNewPiece(int type, const engine::GameObject& piece);
    void Ending(bool refused);
};

}  // namespace blockbox
