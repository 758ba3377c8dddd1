/*
 * Finds which face of a piece a screen touch lands on and passes it to the selected piece's face
 * handler. OnMouseDown gives the point to PickFace, which filters it, casts a ray from the camera
 * in use and turns the hit triangle into a face and its corner points. Some kinds get a temporary
 * cube collider for the ray, which must be gone again on each way out.
 */
#include "game/board/PieceFacePicker.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/EditorState.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;
using engine::Vector3;

// A pick needs the six faces' twelve triangles.
constexpr int kCubeTriangles = 12;

}  // namespace

void PieceFacePicker::Start() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // In these two scenes the fields stay null, and PickFace returns at once without them.
    if (scene == N::inertSceneNameA || scene == N::inertSceneNameB) {
        return;
    }
    if (auto holder = engine::GameObject::FindWithTag(N::boardCameraTag)) {
        boardCamera = holder->GetComponent<engine::Camera>();
    }
    rayCamera = boardCamera;
    buildPiece = GetComponent<BuildPiece>();
    if (auto manager = engine::GameObject::Find(N::managerObjectName)) {
        editorState = manager->GetComponent<EditorState>();
    }
}

void PieceFacePicker::OnMouseDown() {
    PickFace(engine::Input::mousePosition());
}

// Keeps touches off the screen's edges, in fractions of its size. Near the top only the corners
// are barred: (0.8, 0.9) is refused, (0.5, 0.9) accepted.
bool PieceFacePicker::InTouchArea(float x, float y, float w, float h) {
    const float fx = x / w;
    const float fy = y / h;
    if (fy < 0.19f || fx > 0.92f) {
        return false;
    }
    if (fy > 0.85f && (fx > 0.7f || fx < 0.074f)) {
        return false;
    }
    return true;
}

// The height scale of the temporary picking cube. An empty result means no cube is made, so the
// ray meets the colliders already there.
std::optional<float> PieceFacePicker::PickingCubeHeight(int kind) {
    switch (kind) {
        case 3:
        case 27:
            return 1.01f;
        case 15:
            return 0.09f;
        case 11:
        case 12:
            return 0.51f;
        default:
            return std::nullopt;
    }
}

std::vector<Vector3> PieceFacePicker::FacePoints(const engine::Mesh& mesh, int pair,
                                                 const engine::Transform& transform) {
    const std::vector<int> triangles = mesh.triangles();
    const std::vector<Vector3>& vertices = mesh.vertices();
    // Two triangles of three indices make a face, so pair 2 starts at index 12.
    const std::size_t first = static_cast<std::size_t>(pair) * 6;
    if (pair < 0 || first + 6 > triangles.size()) {
        throw std::out_of_range("face points: the mesh has no triangle pair " +
                                std::to_string(pair));
    }
    std::vector<Vector3> points;
    points.reserve(4);
    // The first triangle's three corners, then the middle entry of the second: for pair 2, entries
    // 12, 13, 14 and 16. The order matters, as the attach measures its triangle from the first
    // three.
    for (std::size_t entry : {0u, 1u, 2u, 4u}) {
        const int index = triangles[first + entry];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            throw std::out_of_range("face points: a triangle index lies outside the mesh");
        }
        points.push_back(transform.TransformPoint(vertices[static_cast<std::size_t>(index)]));
    }
    return points;
}

void PieceFacePicker::PickFace(const Vector3& screenPoint) {
    if (!editorState || !buildPiece) {
        return;
    }
    EditorState& state = *editorState;
    if (!state.boardTouchEnabled || state.type20Selected) {
        return;
    }
    if (state.IsOverButton(screenPoint)) {
        return;
    }
    if (!InTouchArea(screenPoint.x, screenPoint.y, static_cast<float>(engine::Screen::width()),
                     static_cast<float>(engine::Screen::height()))) {
        return;
    }
    state.boardSettled = false;
    MakePickingCube();
    if (state.roundPlaying) {
        DestroyPickingCube();
        return;
    }
    state.NotePieceTouch();
    rayCamera = state.useAltCamera ? state.altCamera : boardCamera;
    engine::RaycastHit hit;
    const bool hitSomething =
        rayCamera && engine::Physics::Raycast(rayCamera->ScreenPointToRay(screenPoint), hit);
    // A second finger means a gesture, not a pick. A mouse reports no touches and passes.
    if (hitSomething && engine::Input::touchCount() < 2) {
        // The first pick selects this piece. While a selection stands, later picks go to that
        // piece's handler, whichever piece was touched.
        if (!state.pieceSelected) {
            state.selectedPiece = gameObject();
            state.selectedBuildPiece = buildPiece;
            state.pieceSelected = true;
        }
        auto meshCollider = hit.collider.As<engine::MeshCollider>();
        const int t = hit.triangleIndex;
        // A selected piece hidden since (a replay hides them all) takes no touch: its
        // delayed attach could not start, and the board would stay locked.
        if (meshCollider && meshCollider->sharedMesh() && t >= 0 && t < kCubeTriangles &&
            state.selectedBuildPiece && state.selectedBuildPiece->isActiveAndEnabled()) {
            // Neighbouring triangles share a face, so triangles 6 and 7 both give pair 3. The
            // range check above keeps pair within 0 to 5.
            const int pair = t / 2;
            const std::vector<Vector3> points =
                FacePoints(*meshCollider->sharedMesh(), pair, *hit.transform);
            try {
                state.selectedBuildPiece->CallFaceHandler(
                    faceOfPair[static_cast<std::size_t>(pair)], points, hit.normal);
            } catch (...) {
                // The cube has to go even when the handler throws, or it would stay on the piece
                // and catch later rays; the error then travels on.
                DestroyPickingCube();
                throw;
            }
        }
    }
    DestroyPickingCube();
}

void PieceFacePicker::MakePickingCube() {
    const int kind = PieceKinds::KindOf(*gameObjectPtr()).value_or(-1);
    const std::optional<float> height = PickingCubeHeight(kind);
    if (!height) {
        return;
    }
    pickingCube = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    if (auto box = pickingCube->GetComponent<engine::BoxCollider>()) {
        // The ray must hit the mesh collider added below, because a box collider reports no
        // triangle index.
        box->SetEnabled(false);
    }
    engine::Transform& cube = *pickingCube->transformPtr();
    cube.SetParent(transform(), false);
    cube.SetLocalPosition(Vector3::zero());
    cube.SetLocalRotation(engine::Quaternion::identity());
    // At 1.01 the sides stand 0.005 outside a unit cube in the piece's local space, so the ray
    // meets them before a surface of exactly unit size.
    cube.SetLocalScale({1.01f, *height, 1.01f});
    auto filter = pickingCube->GetComponent<engine::MeshFilter>();
    engine::Ref<engine::Mesh> mesh =
        filter && filter->sharedMesh() ? filter->sharedMesh()
                                       : engine::PrimitiveMeshes::Get(engine::PrimitiveType::Cube);
    pickingCube->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
}

void PieceFacePicker::DestroyPickingCube() {
    if (pickingCube) {
        // Removed at once, not at the end of the frame, so no later ray in the same frame can hit
        // it. Clearing the reference makes a repeated call harmless.
        engine::DestroyImmediate(pickingCube);
    }
    pickingCube = nullptr;
}

}  // namespace blockbox
