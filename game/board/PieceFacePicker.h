#pragma once
// Turns a touch on a placed piece into one of its six faces: ignores touches over on-screen
// buttons and in the screen's edge bars, casts the board camera's ray, reads which triangle
// of the hit mesh collider was touched and hands the face's corner points and the hit
// normal to the face handler of the selected piece. Kinds that are not cube-shaped are
// picked on a temporary cube around the piece.
//
// Face numbering by outward local direction: 0 -z, 1 +z, 2 -x, 3 +x, 4 +y, 5 -y. A picked
// mesh lists its faces as triangle pairs in the standard cube order: pair 0 face 1, pair 1
// face 4, pair 2 face 0, pair 3 face 5, pair 4 face 2, pair 5 face 3.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"

namespace blockbox {

class BuildPiece;
class EditorState;

class PieceFacePicker : public engine::Behaviour {
public:
    // The face of each triangle pair of the standard cube layout.
    static constexpr std::array<int, 6> faceOfPair = {1, 4, 0, 5, 2, 3};

    void Start() override;
    // Touches reach pieces as mouse messages; the press picks.
    void OnMouseDown() override;

    // The touch handler, with the touch position in pixels.
    void PickFace(const engine::Vector3& screenPoint);

    // Whether a touch at this pixel position lies in the board's touch area (not in the
    // bottom bar, the right bar or the top corners).
    static bool InTouchArea(float x, float y, float screenWidth, float screenHeight);
    // The local y scale of the picking cube of a kind, when it has one.
    static std::optional<float> PickingCubeHeight(int kind);
    // The four world points of triangle pair `pair` of a mesh: the pair's six corners,
    // without those at positions 3 and 5.
    static std::vector<engine::Vector3> FacePoints(const engine::Mesh& mesh, int pair,
                                                   const engine::Transform& transform);

    // ---- fields ----
    engine::Ref<engine::Camera> boardCamera;
    engine::Ref<engine::Camera> rayCamera;
    engine::Ref<BuildPiece> buildPiece;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::GameObject> pickingCube;

private:
    void MakePickingCube();
    void DestroyPickingCube();
};

}  // namespace blockbox
