#pragma once
// The component on every placed piece: its paint state (paint mode, colour, the palette
// texel in the colour meshes' second uv set), its selection flags, and the references its
// touch, drop and attach behaviour needs.
//
// Sections (BuildPiece.cpp, BuildPieceDrop.cpp, BuildPieceFaces.cpp):
//   start-up and painting         BuildPiece.cpp
//   drop, face markers, board     BuildPieceDrop.cpp
//   face touches, delayed attach  BuildPieceFaces.cpp
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"

namespace blockbox {

class EditorState;
class KindCounts;
class PieceAttacher;
class PieceCounts;
class UsageStats;

class BuildPiece : public engine::Behaviour {
public:
    static constexpr int paletteSize = 39;
    // Paint mode names; any other mode is a pattern name.
    static constexpr const char* colourModeName = "Colour";
    static constexpr const char* texelModeName = "Texel";
    // Seconds between the marker set appearing and a dropped piece going.
    static constexpr float dropDelay = 0.2f;
    // Closer than this to home, the board snaps there.
    static constexpr float returnArriveDistance = 0.05f;

    // ---- virtual operations, in slot order ----
    void Start() override;
    // Routines die with a deactivated object: no attach is pending once it is back.
    void OnEnable() override { pendingAttaches_ = 0; }
    // Destroyed while its attach waited (a level opened over it), the piece takes the
    // attach with it, and with it the input lock the attach held.
    void OnDestroy() override;
    // Plays the drop effect at the piece when it is on screen.
    virtual void PlayDropEffect();
    virtual void ClearSelected();
    virtual void SetPattern(const std::string& name);
    virtual void SetColour(const engine::Color& c);
    // Paints every vertex of the kind's colour meshes with one palette texel (uv2).
    virtual void SetPaletteTexel(const engine::Vector2& texel);
    virtual engine::Color GetColour() const;
    virtual void ApplyPaletteTexel(const engine::Vector2& texel);
    // Maps the own mesh's uvs into the colour's cell of the 8 x 8 colour atlas.
    virtual void ApplyColour(const engine::Color& c);
    virtual void ApplyPattern(const std::string& name);
    // Called at the end of ApplyPattern.
    virtual void OnPaintApplied() {}
    // Detaches every placed piece from its parent, keeping its world pose.
    virtual void UnparentAllPieces();
    virtual void ClearAllSelections();
    // Waits 0.3 s, then attaches a piece of the selected type to the face (or, when a
    // drop started meanwhile, attaches nothing).
    virtual engine::Coroutine AttachAfterDelay(int face, std::vector<engine::Vector3> facePoints,
                                               engine::Vector3 faceNormal);
    // Six markers around the piece.
    virtual void ShowFaceMarkers();
    // Takes the selected piece off the board, unless it is the last building piece.
    virtual engine::Coroutine DropRoutine();
    virtual void ParentAllPiecesToBoard();
    virtual void StartReturnHome();
    virtual void StopReturnHome();
    // Glides the board back to homePosition.
    virtual engine::Coroutine ReturnHome();
    virtual void OnFaceTouched0(const std::vector<engine::Vector3>& facePoints,
                                const engine::Vector3& faceNormal);
    virtual void OnFaceTouched1(const std::vector<engine::Vector3>& facePoints,
                                const engine::Vector3& faceNormal);
    virtual void OnFaceTouched2(const std::vector<engine::Vector3>& facePoints,
                                const engine::Vector3& faceNormal);
    virtual void OnFaceTouched3(const std::vector<engine::Vector3>& facePoints,
                                const engine::Vector3& faceNormal);
    virtual void OnFaceTouched4(const std::vector<engine::Vector3>& facePoints,
                                const engine::Vector3& faceNormal);
    virtual void OnFaceTouched5(const std::vector<engine::Vector3>& facePoints,
                                const engine::Vector3& faceNormal);
    // A face touch without a finger (the tutorial): types 0 and 1 the top, 2 the left
    // side, 3 the back.
    virtual void TouchFace(int touchType);

    // Unlocks input and starts the drop routine on this piece.
    void StartDrop();

    // Calls the handler of face 0 to 5 (OnFaceTouched0 ... OnFaceTouched5).
    void CallFaceHandler(int face, const std::vector<engine::Vector3>& facePoints,
                         const engine::Vector3& faceNormal);

    // ---- tables ----
    static engine::Color PaletteColour(int index);
    // The palette entry whose colour text (three decimals, alpha included) equals c's, or
    // -1.
    static int PaletteIndexOf(const engine::Color& c);
    // Cell (x, y) of the 8 x 8 colour atlas for a palette index; (0, 0) for -1.
    static engine::Vector2 ColourAtlasCell(int paletteIndex);

    // ---- fields ----
    engine::Ref<engine::Prefab> markerPrefab;
    engine::Ref<engine::Prefab> markerPrefabZ;
    engine::Ref<engine::Prefab> markerPrefabX;
    engine::Ref<engine::Prefab> faceMarkerSetPrefab;
    engine::Ref<PieceCounts> pieceCounts;
    std::string paintMode;
    engine::Color colour{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> vertexColours;
    engine::Ref<engine::Mesh> meshC;
    engine::Ref<engine::Mesh> meshB;
    engine::Ref<engine::Mesh> meshA;
    engine::Ref<PieceAttacher> attacher;
    bool isSelected = false;
    bool isDropping = false;
    engine::Ref<EditorState> editorState;
    std::vector<engine::Color> palette;
    engine::Ref<engine::GameObject> dropEffect;
    engine::Ref<engine::GameObject> board;
    float returnElapsed = 0.0f;
    engine::Vector3 homePosition{0.0f, -0.5f, 0.0f};
    float returnSpeed = 5.0f;
    engine::Ref<KindCounts> kindCounts;
    engine::Ref<UsageStats> usageStats;
    engine::Ref<engine::Camera> viewCamera;
    int uvIndex = 0;
    engine::Ref<engine::GameObject> faceMarker;

protected:
    // What every face handler does: a second touch drops the piece; a first one shows the
    // face's marker, locks input and starts the delayed attach.
    void HandleFaceTouch(int face, const std::vector<engine::Vector3>& facePoints,
                         const engine::Vector3& faceNormal);

private:
    // The colour meshes of the piece's kind, in paint order (A, B, C).
    std::vector<engine::Ref<engine::Mesh>> ColourMeshes() const;
    void RemovePiece(BuildPiece& selected, const engine::Ref<engine::GameObject>& piece);
    engine::Coroutine RemoveMarkersLater(float delay);
    // Makes a face marker, names it and hangs it under the piece.
    engine::Ref<engine::GameObject> MakeFaceMarker(const engine::Ref<engine::Prefab>& prefab,
                                                   const engine::Vector3& localOffset,
                                                   const engine::Vector3& eulerAngles,
                                                   bool scaleForAltCamera);

    // Delayed attaches started on this piece and not yet ended.
    int pendingAttaches_ = 0;
};

}  // namespace blockbox
