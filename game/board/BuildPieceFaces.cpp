// BuildPiece: the six face handlers, the tutorial's face touch and the delayed attach.
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/FaceMarkerRules.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/EditorState.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;
using engine::Vector3;

// Seconds between a face touch and its attach; a second touch within it drops the piece.
constexpr float kAttachDelay = 0.3f;

// Turns a missing editor state into an exception that names the piece, so callers can use the
// returned reference without a null test. The reference stays tied to the state object, which is
// why AttachAfterDelay asks for it again after its wait instead of receiving it from the touch.
EditorState& Require(const engine::Ref<EditorState>& state, const engine::GameObject& piece) {
    if (!state) {
        throw engine::NullReferenceException("BuildPiece on '" + piece.name + "': no editor state");
    }
    return *state;
}

}  // namespace

void BuildPiece::OnFaceTouched0(const std::vector<Vector3>& points, const Vector3& normal) {
    HandleFaceTouch(0, points, normal);
}
void BuildPiece::OnFaceTouched1(const std::vector<Vector3>& points, const Vector3& normal) {
    HandleFaceTouch(1, points, normal);
}
void BuildPiece::OnFaceTouched2(const std::vector<Vector3>& points, const Vector3& normal) {
    HandleFaceTouch(2, points, normal);
}
void BuildPiece::OnFaceTouched3(const std::vector<Vector3>& points, const Vector3& normal) {
    HandleFaceTouch(3, points, normal);
}
void BuildPiece::OnFaceTouched4(const std::vector<Vector3>& points, const Vector3& normal) {
    HandleFaceTouch(4, points, normal);
}
void BuildPiece::OnFaceTouched5(const std::vector<Vector3>& points, const Vector3& normal) {
    HandleFaceTouch(5, points, normal);
}

// Maps a face number to its handler; a number outside 0 to 5 does nothing, without an error.
void BuildPiece::CallFaceHandler(int face, const std::vector<Vector3>& points,
                                 const Vector3& normal) {
    switch (face) {
        case 0:
            return OnFaceTouched0(points, normal);
        case 1:
            return OnFaceTouched1(points, normal);
        case 2:
            return OnFaceTouched2(points, normal);
        case 3:
            return OnFaceTouched3(points, normal);
        case 4:
            return OnFaceTouched4(points, normal);
        case 5:
            return OnFaceTouched5(points, normal);
        default:
            return;
    }
}

// Starts the delayed attach, or turns a second touch into a drop. The isSelected test has to come
// before the inputLocked test: the first touch sets both, so with the lock tested first the second
// touch would be ignored and the piece could not be dropped.
void BuildPiece::HandleFaceTouch(int face, const std::vector<Vector3>& facePoints,
                                 const Vector3& faceNormal) {
    EditorState& state = Require(editorState, *gameObjectPtr());
    if (isSelected) {
        // A second touch while the attach waits: drop the piece instead.
        state.inputLocked = false;
        StartCoroutine(DropRoutine());
        return;
    }
    if (state.inputLocked || isDropping || state.roundPlaying) {
        return;
    }
    // A piece without a known kind gets -1, which is in no group of FaceMarkerRules, so its marker
    // is the plain one, 0.505 from the centre on whichever face was touched.
    const int kind = PieceKinds::KindOf(*gameObjectPtr()).value_or(-1);
    const MarkerPlacement placement = FaceMarkerRules::ForFace(kind, face);
    const engine::Ref<engine::Prefab>& prefab =
        placement.prefab == MarkerPrefab::AlongZ   ? markerPrefabZ
        : placement.prefab == MarkerPrefab::AlongX ? markerPrefabX
                                                   : markerPrefab;
    const engine::Transform& own = *gameObjectPtr()->transformPtr();
    // The world angles are the ones that get turned; the local angles only decide which axis takes
    // the turn.
    const Vector3 angles =
        FaceMarkerRules::TurnedAngles(face, own.rotation().eulerAngles(), own.localEulerAngles());
    MakeFaceMarker(prefab, placement.offset, angles, true);
    // Both flags are set before the wait begins: isSelected lets the next touch on this piece mean
    // a drop, and inputLocked holds off touches on other pieces.
    isSelected = true;
    state.inputLocked = true;
    StartCoroutine(AttachAfterDelay(face, facePoints, faceNormal));
}

// Plays a face touch from a touch type: 2 stands for face 2, 3 for face 0, and other values for
// face 4. Unlike HandleFaceTouch it tests neither the lock nor isSelected, and it fills in the
// selection itself if there is none. A selection already present is kept, and AttachAfterDelay
// then works on that piece.
void BuildPiece::TouchFace(int touchType) {
    EditorState& state = Require(editorState, *gameObjectPtr());
    if (!state.pieceSelected) {
        state.selectedPiece = gameObject();
        state.selectedBuildPiece = engine::Ref<BuildPiece>(this);
        state.pieceSelected = true;
    }
    const engine::Transform& own = *gameObjectPtr()->transformPtr();
    const Vector3 worldAngles = own.rotation().eulerAngles();
    const Vector3 localAngles = own.localEulerAngles();
    // These defaults describe the top face and serve both type 0 and the default case, which
    // differ only in marker height (0.105 against 0.505).
    int face = 4;
    int pair = 1;
    Vector3 normal(0.0f, 1.0f, 0.0f);
    switch (touchType) {
        case 0:
            MakeFaceMarker(markerPrefab, {0.0f, 0.105f, 0.0f}, worldAngles, false);
            break;
        case 2:
            MakeFaceMarker(markerPrefabX, {-0.505f, 0.0f, 0.0f},
                           FaceMarkerRules::TurnedLeftForTutorial(worldAngles, localAngles), false);
            face = 2;
            pair = 4;
            normal = {-1.0f, 0.0f, 0.0f};
            break;
        case 3:
            MakeFaceMarker(markerPrefabZ, {0.0f, 0.0f, -0.505f},
                           FaceMarkerRules::TurnedAngles(0, worldAngles, localAngles), false);
            face = 0;
            pair = 2;
            normal = {0.0f, 0.0f, -1.0f};
            break;
        default:
            MakeFaceMarker(markerPrefab, {0.0f, 0.505f, 0.0f}, worldAngles, false);
            break;
    }
    // The face points first: a piece without them must not leave the board locked.
    auto filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        throw engine::NullReferenceException("TouchFace on '" + gameObjectPtr()->name +
                                             "': no mesh to take the face from");
    }
    // The mesh points are gathered before the lock is taken, then moved into the coroutine, which
    // owns them during the wait.
    std::vector<Vector3> points = PieceFacePicker::FacePoints(*filter->sharedMesh(), pair, own);
    isSelected = true;
    state.inputLocked = true;
    StartCoroutine(AttachAfterDelay(face, std::move(points), normal));
}

// Gives back the lock and the selection flag when the piece goes while an attach is waiting. With
// none waiting the state is left alone, since the lock may then belong to another piece.
void BuildPiece::OnDestroy() {
    if (pendingAttaches_ > 0 && editorState) {
        editorState->inputLocked = false;
        editorState->pieceSelected = false;
    }
}

// Places a marker at an offset given in the piece's own space, so it follows the piece's position,
// turn and scale, then replaces its rotation with the given world angles. faceMarker refers to the
// newest marker only.
engine::Ref<engine::GameObject> BuildPiece::MakeFaceMarker(
    const engine::Ref<engine::Prefab>& prefab, const Vector3& localOffset,
    const Vector3& eulerAngles, bool scaleForAltCamera) {
    if (!prefab) {
        throw engine::NullReferenceException("BuildPiece on '" + gameObjectPtr()->name +
                                             "': a face marker prefab is missing");
    }
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    auto marker = engine::Instantiate(prefab, own.TransformPoint(localOffset), own.rotation());
    engine::Transform& placed = *marker->transformPtr();
    placed.SetEulerAngles(eulerAngles);
    marker->name = N::faceMarkerName;
    faceMarker = marker;
    placed.SetParent(transform(), true);
    if (scaleForAltCamera && editorState && editorState->useAltCamera) {
        // Local scale is relative to the parent, so it is set after SetParent.
        placed.SetLocalScale(editorState->GetMarkerScale());
    }
    return marker;
}

// Waits, then attaches whichever piece the editor state has selected by then, which need not be
// this one. The points and normal are taken by value because the caller's references may be gone
// when the coroutine resumes.
engine::Coroutine BuildPiece::AttachAfterDelay(int face, std::vector<Vector3> facePoints,
                                               Vector3 faceNormal) {
    engine::Ref<BuildPiece> self(this);
    // Above zero only during the wait, which is what OnDestroy looks at. It is a count because
    // TouchFace can start a second attach while one is waiting.
    ++pendingAttaches_;
    co_yield engine::WaitForSeconds(kAttachDelay);
    --pendingAttaches_;
    EditorState& state = Require(editorState, *gameObjectPtr());
    engine::Ref<BuildPiece> selected = state.selectedBuildPiece;
    // With the selection gone during the wait there is nothing to attach, so only the flag is
    // cleared.
    if (!selected) {
        state.pieceSelected = false;
        co_return;
    }
    if (selected->isDropping) {
        // A drop started during the wait.
        if (engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag).size() == 1) {
            selected->isSelected = false;
            selected->isDropping = false;
            co_yield RemoveMarkersLater(dropDelay);
        }
        co_return;
    }
    selected->ClearAllSelections();
    selected->UnparentAllPieces();
    try {
        // The attacher is looked up on the first attach and kept for later ones.
        if (!selected->attacher) {
            selected->attacher = selected->GetComponent<PieceAttacher>();
        }
        if (!selected->attacher) {
            throw engine::NullReferenceException("'" + selected->gameObjectPtr()->name +
                                                 "' has no PieceAttacher");
        }
        selected->attacher->AttachToFace(AttachRules::FaceNameOf(face), facePoints, faceNormal);
    } catch (...) {
        // The selection ends whatever happened, so the next touch starts afresh.
        state.pieceSelected = false;
        state.inputLocked = false;
        throw;
    }
    // On success only the selection flag is cleared here; inputLocked stays as the calls above
    // left it.
    state.pieceSelected = false;
}

// Destroys the markers that exist when the wait starts. The list is taken before the wait, so a
// marker made in the meantime survives.
engine::Coroutine BuildPiece::RemoveMarkersLater(float delay) {
    std::vector<engine::Ref<engine::GameObject>> markers =
        engine::GameObject::FindGameObjectsWithTag(N::faceMarkerTag);
    co_yield engine::WaitForSeconds(delay);
    for (const auto& marker : markers) {
        engine::Destroy(marker);
    }
}

}  // namespace blockbox
